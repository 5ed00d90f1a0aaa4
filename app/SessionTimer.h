// Asks the platform side to consider the rating prompt 2 s after a session starts or resumes.
#pragma once

#include "platform/engine/base/Ref.h"

class SessionTimer : public eng::Ref {
public:
    void sessionStart();
    void sessionResume();
    void onSessionStartTimer(float dt);
    void onSessionResumeTimer(float dt);
};
