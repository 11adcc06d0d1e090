#pragma once

#include "loader/usb/HidApi.h"

namespace tarvo {

// The system's own HID support: hid.dll and setupapi.dll, loaded by name at run
// time, behind the same entry points the link binds from a hidapi library.
// Fills `api` and returns the loaded hid.dll (to be freed with FreeLibrary), or
// nullptr with `api` untouched when either library or any of its entry points
// is missing.
void* BindSystemHid(HidApi& api);

} // namespace tarvo
