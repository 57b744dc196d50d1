// ClockOffsetStore: the registry keeps the device clock's offset (HKLM "Platform\Clock" "Offset"). The store is
// installed into the clock when the library is loaded; installing it again makes the clock forget the offset it has
// cached and read it from the registry afresh, as after a restart.
#pragma once

extern "C" void InstallClockOffsetStore();
