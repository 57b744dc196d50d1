// The date/time picker: the field under the caret changes with Up / Down (round within its range, the day limited
// by the month), with typed digits and with taps on the up/down buttons; the parent hears each change.
#include "ControlTest.h"

#include "platform/mfc/CDateTimeCtrl.h"

#include <functional>

namespace {

constexpr int kDate = 500;
constexpr int kTime = 501;

SYSTEMTIME Time(int y, int mo, int d, int h, int mi, int s) {
    SYSTEMTIME st;
    st.wYear = WORD(y);
    st.wMonth = WORD(mo);
    st.wDay = WORD(d);
    st.wHour = WORD(h);
    st.wMinute = WORD(mi);
    st.wSecond = WORD(s);
    return st;
}

class DateTimePickerTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Open({Control(DATETIMEPICK_CLASS, kDate, nullptr, XYWH(10, 10, 110, 20), WS_TABSTOP | DTS_SHORTDATEFORMAT),
              Control(DATETIMEPICK_CLASS, kTime, nullptr, XYWH(10, 40, 110, 20), WS_TABSTOP | DTS_TIMEFORMAT)});
        m_date.Attach(Item(kDate));
        m_time.Attach(Item(kTime));
    }

    void TearDown() override {
        m_date.Detach();
        m_time.Detach();
        ControlTest::TearDown();
    }

    void Start(int id, const SYSTEMTIME& st) {
        SendMessage(Item(id), DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st));
        SendMessage(Item(id), DTM_SETFORMAT, 0, 0); // the caret back on the first field
        SetFocus(Item(id));
        RunUntilIdle();
        Dialog().notifications.clear();
    }

    CDateTimeCtrl m_date;
    CDateTimeCtrl m_time;
};

TEST_F(DateTimePickerTest, FieldsChangeByKeysAndDigits) {
    struct Case {
        const char* name;
        int id;
        SYSTEMTIME start;
        std::function<void()> act;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"Up raises the day", kDate, Time(2024, 3, 15, 0, 0, 0), [this] { PressKey(VK_UP); }, L"16.03.2024"},
        {"the day goes round within its month", kDate, Time(2024, 4, 30, 0, 0, 0), [this] { PressKey(VK_UP); },
         L"01.04.2024"},
        {"Down below the first day goes to the last", kDate, Time(2023, 2, 1, 0, 0, 0), [this] { PressKey(VK_DOWN); },
         L"28.02.2023"},
        {"a shorter month limits the day", kDate, Time(2024, 1, 31, 0, 0, 0),
         [this] {
             PressKey(VK_RIGHT);
             PressKey(VK_UP);
         },
         L"29.02.2024"},
        {"the month goes round", kDate, Time(2024, 12, 5, 0, 0, 0),
         [this] {
             PressKey(VK_RIGHT);
             PressKey(VK_UP);
         },
         L"05.01.2024"},
        {"the year of a leap day", kDate, Time(2024, 2, 29, 0, 0, 0),
         [this] {
             PressKey(VK_LEFT); // round to the year
             PressKey(VK_UP);
         },
         L"28.02.2025"},
        {"digits fill the fields one after the other", kDate, Time(2024, 3, 15, 0, 0, 0), [this] { Type(L"24122025"); },
         L"24.12.2025"},
        {"a digit that cannot take another moves on", kDate, Time(2024, 3, 15, 0, 0, 0), [this] { Type(L"47"); },
         L"04.07.2024"},
        {"a separator moves on", kDate, Time(2024, 3, 15, 0, 0, 0), [this] { Type(L"1.1"); }, L"01.01.2024"},
        {"hours go round", kTime, Time(2024, 3, 15, 23, 59, 58), [this] { PressKey(VK_UP); }, L"00:59:58"},
        {"seconds by digits", kTime, Time(2024, 3, 15, 9, 5, 30),
         [this] {
             PressKey(VK_LEFT);
             Type(L"07");
         },
         L"09:05:07"},
        {"minutes down round", kTime, Time(2024, 3, 15, 9, 0, 30),
         [this] {
             PressKey(VK_RIGHT);
             PressKey(VK_DOWN);
         },
         L"09:59:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.id, c.start);
        c.act();
        EXPECT_EQ(Text(c.id), c.shown);
    }
}

TEST_F(DateTimePickerTest, EveryChangeIsReportedWithTheNewTime) {
    Start(kDate, Time(2024, 3, 15, 10, 20, 30));
    PressKey(VK_UP);
    PressKey(VK_RIGHT); // moving between fields changes nothing
    const auto changes = Dialog().Of(DTN_DATETIMECHANGE);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id, kDate);
    EXPECT_EQ(changes[0].time.wDay, 16);
    EXPECT_EQ(changes[0].time.wHour, 10); // the time of a date picker is kept
    SYSTEMTIME now;
    EXPECT_EQ(m_date.GetTime(&now), DWORD(GDT_VALID));
    EXPECT_EQ(now.wDay, 16);
    EXPECT_EQ(now.wDayOfWeek, 6); // 16 March 2024 is a Saturday
}

TEST_F(DateTimePickerTest, TapSelectsAFieldAndTheButtonsStepIt) {
    Start(kTime, Time(2024, 3, 15, 9, 5, 30));
    RECT client;
    GetClientRect(Item(kTime), &client);
    // Right of the text, before the buttons, the nearest field is the seconds.
    TapIn(kTime, client.right - 24, client.bottom / 2);
    TapIn(kTime, client.right - 4, 3); // the up button
    EXPECT_EQ(Text(kTime), L"09:05:31");
    Advance(1000);
    TapIn(kTime, client.right - 4, client.bottom - 3); // the down button
    TapIn(kTime, client.right - 4, client.bottom - 3);
    EXPECT_EQ(Text(kTime), L"09:05:29");
    EXPECT_EQ(Dialog().Of(DTN_DATETIMECHANGE).size(), 3u);
}

TEST_F(DateTimePickerTest, FormatsAndInvalidTimes) {
    Start(kDate, Time(2024, 3, 5, 8, 7, 6));
    EXPECT_TRUE(m_date.SetFormat(L"d'. 'MMMM yyyy"));
    EXPECT_EQ(Text(kDate), L"5. März 2024");
    m_date.SetFormat(L"HH:mm");
    EXPECT_EQ(Text(kDate), L"08:07");
    m_date.SetFormat(nullptr);
    EXPECT_EQ(Text(kDate), L"05.03.2024");
    const SYSTEMTIME bad = Time(2023, 2, 29, 0, 0, 0);
    EXPECT_FALSE(m_date.SetTime(&bad));
    EXPECT_EQ(Text(kDate), L"05.03.2024");
    EXPECT_TRUE(Dialog().Of(DTN_DATETIMECHANGE).empty()); // setting by message is not reported
}

} // namespace
