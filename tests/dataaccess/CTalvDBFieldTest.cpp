// CTalvDBField: the formatting of values for screens, lists and files, and conversions into a field.
#include "dataaccess/CTalvDBField.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldTest, FormatsValuesAsScreensAndFilesShowThem) {
    struct Case {
        CTalvDBField field;
        COleVariant value;
        const wchar_t* formatted;
        BOOL empty;
    };
    const Case cases[] = {
        {{L"ID", FT_NUMERIC, 6, 0, 0}, LONG(42), L"    42", FALSE},
        {{L"ID", FT_NUMERIC, 6, 0, 0}, LONG(0), L"      ", TRUE},
        {{L"ID", FT_NUMERIC, 6, 0, 0}, LONG(-3), L"      ", TRUE}, // 0 and below are blanked
        {{L"KOR", FT_NUMERIC, 1, 2, 0}, LONG(100), L"1.00", FALSE},
        {{L"KUB", FT_NUMERIC, 4, 2, 0}, LONG(1234), L"  12.34", FALSE},
        {{L"KUB", FT_NUMERIC, 4, 2, 0}, LONG(35), L"   0.35", FALSE},
        {{L"KUB", FT_NUMERIC, 4, 2, 0}, LONG(999999), L"9999.99", FALSE},
        {{L"HS", FT_NUMERIC, 3, 2, 0}, LONG(1250), L" 12.50", FALSE},
        {{L"KUB", FT_NUMERIC, 4, 2, 0}, LONG(0), L"       ", TRUE},
        {{L"N", FT_NUMERIC, 6, 0, FF_ZEROPADDED}, LONG(42), L"000042", FALSE},
        {{L"N", FT_NUMERIC, 4, 1, FF_ZEROPADDED}, LONG(75), L"0007.5", FALSE},
        {{L"N", FT_NUMERIC, 6, 0, FF_SHOWZERO}, LONG(0), L"     0", FALSE},
        {{L"N", FT_NUMERIC, 6, 0, FF_SHOWZERO}, LONG(-5), L"    -5", FALSE},
        {{L"N", FT_NUMERIC, 6, 0, FF_SHOWZERO | FF_ZEROPADDED}, LONG(-5), L"-00005", FALSE}, // zeros after the sign
        {{L"N", FT_NUMERIC, 4, 2, FF_SHOWZERO}, LONG(-35), L"  -0.35", FALSE},
        {{L"N", FT_NUMERIC, 4, 2, FF_SHOWZERO}, LONG(0), L"   0.00", FALSE},
        {{L"N", FT_NUMERIC, 2, 0, 0}, LONG(123456), L"123456", FALSE},           // a longer number is not cut
        {{L"N", FT_NUMERIC, 9, 3, 0}, LONG(123456789), L"   123456.789", FALSE}, // single precision, as the device
        {{L"N", FT_NUMERIC, 9, 0, 0}, LONG(2147483647), L"2147483647", FALSE},
        {{L"N", FT_NUMERIC, 6, 0, FF_NOWIDTH}, LONG(42), L"42", FALSE},
        {{L"N", FT_NUMERIC, 6, 0, FF_NOWIDTH}, LONG(0), L"", TRUE},
        {{L"N", FT_NUMERIC, 3, 2, FF_NOWIDTH}, LONG(5), L"0.05", FALSE},
        {{L"T", FT_TEXT, 8, FALSE}, L"AB", L"AB      ", FALSE},
        {{L"T", FT_TEXT, 8, FALSE}, L"", L"        ", TRUE},
        {{L"T", FT_TEXT, 8, FALSE}, L"   ", L"        ", TRUE},
        {{L"T", FT_TEXT, 3, FALSE}, L"ABCDE", L"ABCDE", FALSE}, // a longer text is not cut
        {{L"T", FT_TEXT, 4, FALSE}, L"Fö", L"Fö  ", FALSE},
    };
    for (const Case& c : cases) {
        CTalvDBField field = c.field;
        field.SetValue(c.value);
        EXPECT_EQ(field.GetFormatedValue(), c.formatted) << field.GetName().ToUtf8() << " " << c.value.ToLong();
        EXPECT_EQ(field.IsEmpty(), c.empty) << field.GetName().ToUtf8();
    }
}

TEST(FieldTest, NumericWidthCountsTheDecimalPointAndClearResetsByType) {
    CTalvDBField kub(L"KUBATUR", FT_NUMERIC, 4, 2, 0), bhd(L"BHD", FT_NUMERIC, 3, 0, FF_KEY);
    CTalvDBField text(L"TARIF", FT_TEXT, 5, TRUE);
    EXPECT_EQ(kub.GetWidth(), 7);
    EXPECT_EQ(bhd.GetWidth(), 3);
    EXPECT_TRUE(bhd.IsKey());
    EXPECT_TRUE(text.IsKey());
    kub.SetLValue(12);
    text.SetBstrValue(L"X");
    kub.Clear();
    text.Clear();
    EXPECT_EQ(kub.GetValue().vt, VT_I4);
    EXPECT_EQ(kub.GetLValue(), 0);
    EXPECT_EQ(text.GetValue().vt, VT_BSTR);
    EXPECT_EQ(text.GetBstrValue(), L"");
}

TEST(FieldTest, ValuesThatCannotBeConvertedAreReportedOnTheDebugOutput) {
    // A text column read into a numeric field: only a decimal number converts.
    struct Case {
        const wchar_t* text;
        LONG value;
        const char* debug;
    };
    const Case cases[] = {
        {L"42", 42, ""},
        {L" -7 ", -7, ""},
        {L"4x", 0, "_com_issue_error(-2147352571)\n"},
        {L"", 0, "_com_issue_error(-2147352571)\n"},
        {L"99999999999", 0, "_com_issue_error(-2147352566)\n"},
    };
    for (const Case& c : cases) {
        CTalvDBField field(L"N", FT_NUMERIC, 6, 0, 0);
        testing::internal::CaptureStderr();
        field.SetValue(COleVariant(c.text));
        const std::string debug = testing::internal::GetCapturedStderr();
        EXPECT_EQ(field.GetLValue(), c.value) << CString(c.text).ToUtf8();
        EXPECT_EQ(debug, c.debug) << CString(c.text).ToUtf8();
    }
}

} // namespace
