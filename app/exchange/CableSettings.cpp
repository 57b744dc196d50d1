// CableSettings: the stored line settings of the cable transfer.
#include "app/exchange/CableSettings.h"

#include "app/data/ConfigStore.h"

namespace CableSettings {

namespace {
template <class Table> auto Pick(const Table& table, LPCWSTR entry) {
    int index = ConfigStore::GetInt(ConfigStore::DUE, entry);
    // The check comes before the cast because a negative index would become a huge size_t. For the
    // eight baud rates, 7 gives 115200, while 8 or -1 takes the default, which must itself lie
    // inside the table.
    if (index < 0 || index >= int(table.size()))
        index = ConfigStore::DefaultInt(ConfigStore::DUE, entry);
    return table[size_t(index)];
}
} // namespace

Line Stored() {
    Line line;
    line.port = ConfigStore::GetInt(ConfigStore::DUE, L"Port");
    line.baudRate = Pick(kBaudRates, L"Baudrate");
    line.dataBits = Pick(kDataBits, L"Wordlength");
    // The table gives a code, not a count: index 1 becomes 2, meaning two stop bits.
    line.stopBits = Pick(kStopBitCodes, L"Stopbits");
    return line;
}

CString DeviceName(int port) {
    CString name;
    name.Format(L"COM%d:", port);
    return name;
}

} // namespace CableSettings
