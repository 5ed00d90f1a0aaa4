// Shows a mini-game dialog the way every mini-game does: the _dialog of the layout with its close callback,
// wrapped in a modal dialog that is removed after closing, added to `parent` and shown growing.
//
// The scene owns the back key: the wrapper's own back-key handling is switched off, so that a scene that
// closes the dialog on the back key (through the dialog's close button, which runs the close callback once)
// is the only one to act on it.
#pragma once

#include "minigames/common/_dialog.h"

// The dialog, or null (logged) when its layout cannot be read; the caller then runs its close step itself.
_dialog* showModalMiniGameDialog(eng::Node* parent, const _dialog::Layout& layout,
                                 _dialog::CloseCallback onClose);
// The same for a dialog the caller has made (a kind of _dialog that fills its layout); null without one.
_dialog* showModalMiniGameDialog(eng::Node* parent, _dialog* dialog, _dialog::CloseCallback onClose);
