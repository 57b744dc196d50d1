// ExchangeUi: what the exchange shows while it works: the program's warning, the progress box "Info" with its
// lines and bar, the active screen shown again afterwards, and the silent key that keeps the device awake during
// a long transfer. Each does nothing without an application object (a test of the file formats alone).
#pragma once

#include "platform/core/CeTypes.h"

namespace ExchangeUi {
void Warn(LPCWSTR lpszLine1, LPCWSTR lpszLine2 = nullptr, LPCWSTR lpszLine3 = nullptr);
// Shows the progress box with two lines (the bar as it was).
void Progress(LPCWSTR lpszLine1, LPCWSTR lpszLine2);
void Bar(float fPercent);
// Hides the progress box and shows the active screen full-screen again.
void Done();
// A silent key-down and key-up of virtual key 10: the device counts it as use and does not suspend.
void KeepAwake();
} // namespace ExchangeUi
