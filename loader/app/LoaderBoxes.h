#pragma once

#include "loader/app/LoaderView.h"

namespace tarvo {

// Every message box the loader shows.
enum class LoaderBox {
    NoKeyData,
    CableVirtualCom,
    CableCdc,
    CableHid,
    CableRs232,
    BootloaderRefusesKeyData,
    UsbOnly,
    NoFlashSupport,
    NoFileVersion,
    ActivateBootloader,
    FlashWarning,
    NoFile,
    EraseWithoutKeypad,
    EraseConfirmation,
    RebootWithoutKeypad,
    SearchFailed,
};

// Text, caption, icon, buttons and default button of a box.
const MessageBoxData& BoxData(LoaderBox box);

} // namespace tarvo
