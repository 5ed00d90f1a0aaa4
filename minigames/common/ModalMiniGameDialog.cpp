/*
 * Wraps a dialog in a modal one and shows it, either from a layout or from a dialog already made.
 */
#include "minigames/common/ModalMiniGameDialog.h"

#include "framework/HXModalDialog.h"
#include "kit/TQLog.h"

_dialog* showModalMiniGameDialog(eng::Node* parent, const _dialog::Layout& layout,
                                 _dialog::CloseCallback onClose) {
    _dialog* dialog = showModalMiniGameDialog(parent, _dialog::create(layout), std::move(onClose));
    // The overload below stays silent on null, so the layout's name is logged here.
    if (!dialog) TQ_LOG("%s: no dialog to show", layout.file().path());
    return dialog;
}

_dialog* showModalMiniGameDialog(eng::Node* parent, _dialog* dialog, _dialog::CloseCallback onClose) {
    HXModalDialog* modal = dialog ? HXModalDialog::create(dialog, true) : nullptr;
    if (!modal) return nullptr;
    // Set only after the wrapper exists: on failure the callback is dropped without having run.
    dialog->setCloseCallBack(std::move(onClose));
    modal->setKeyEscapeClose(false);
    parent->addChild(modal);
    modal->show(HXModalDialogAnimationType::Grow);
    return dialog;
}
