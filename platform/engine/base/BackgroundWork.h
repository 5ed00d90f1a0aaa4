// Work handed to a background thread whose result the main thread takes back in a later frame (a preload, a
// picture decoded for the texture cache).
//
// How many frames such work takes depends on the machine's threads. A headless run on virtual time waits
// before each frame until none is in flight, so a frame-numbered touch script meets the same scenes on every
// run; a run in a window never waits.
#pragma once

namespace eng::BackgroundWork {

// Any thread: a piece of work has been queued.
void started();
// Any thread: its result is where the main thread will find it (or the work was dropped).
void finished();
// Blocks until every piece of work started has finished.
void waitUntilIdle();

}  // namespace eng::BackgroundWork
