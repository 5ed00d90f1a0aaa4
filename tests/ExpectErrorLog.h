// Every error-level log line a test causes fails it, unless the test says it expects that line: a test that
// feeds bad input on purpose names the error it provokes, and any other error shows up as the fault it is.
#pragma once

#include <string>

namespace mivel::test {

// Allows, for the rest of the running test, every error line that contains `text` (and has the tag, when one
// is given); the test fails if no such line comes. Checked when the test ends.
void expectErrorLog(std::string text, std::string tag = {});
// Fails the running test for each error line since the last check that no expectation allows, and for each
// expectation no line met, then forgets the expectations. Runs when every test ends; a test calls it only to
// check one part of its run.
void checkErrorLog();

}  // namespace mivel::test
