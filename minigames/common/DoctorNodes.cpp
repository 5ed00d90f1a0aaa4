/*
 * Binds the node and animation names common to the doctor games to one layout, so that DoctorScene
 * can look up its tools, hooks, targets and patient through them.
 */
#include "minigames/common/DoctorNodes.h"

// The two screen animations are built from screen, so it must stay declared before them in the
// struct.
DoctorNodes::DoctorNodes(const TQLayoutFile& layout, const char* patientName, const char* screenName)
    : tools{{{layout, "tool_01"},
             {layout, "tool_02"},
             {layout, "tool_03"},
             {layout, "tool_04"},
             {layout, "tool_05"},
             {layout, "tool_06"}}},
      hooks{{{layout, "hook_01"},
             {layout, "hook_02"},
             {layout, "hook_03"},
             {layout, "hook_04"},
             {layout, "hook_05"},
             {layout, "hook_06"}}},
      mouth(layout, "mouse"),
      injectionPos(layout, "injectionPos"),
      wound(layout, "wound"),
      ecgPos(layout, "ECGPos"),
      finger(layout, "finger"),
      patient(layout, patientName),
      screen(layout, screenName),
      screenSick(screen, "aniSick"),
      screenHealthy(screen, "aniTiao") {}
