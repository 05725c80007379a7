/*
 * Checks FieldReader, which splits text into fields at commas and at CRLF, LF or CR line ends. It
 * trims blanks outside quotes and takes a quoted value up to its closing quote, dropping what
 * follows up to the next comma or line end. readField returns an empty optional once the text is
 * used up. The last test checks containsFieldByField, the reference the search tests compare
 * against.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/field_by_field.h"
#include "wordlist/field_reader.h"

namespace legewort {
namespace {

// Reads until readField returns nothing; a line end after the last field adds no empty field.
std::vector<std::string> allFields(std::string_view text) {
    std::vector<std::string> fields;
    FieldReader reader(text);
    while (const auto field = reader.readField()) {
        fields.emplace_back(*field);
    }
    return fields;
}

using Fields = std::vector<std::string>;

TEST(FieldReader, ReadsFieldsByTheFileRules) {
    const struct {
        const char* name;
        std::string text;
        Fields fields;
    } cases[] = {
        {"crlf lines", "UNHF\r\nONHZ\r\n", {"UNHF", "ONHZ"}},
        {"last line without line end", "UNHF\r\nONHZ", {"UNHF", "ONHZ"}},
        {"lf only", "UNHF\nONHZ\n", {"UNHF", "ONHZ"}},
        {"cr only", "UNHF\rONHZ\r", {"UNHF", "ONHZ"}},
        {"quoted value with trailing characters", "\"Legewort\"xyz,\"B\"\r\n", {"Legewort", "B"}},
        {"quoted value keeps commas and blanks", "\" a,b \"\r\n", {" a,b "}},
        {"unclosed quote ends with its line", "\"AB\r\nCD\r\n", {"AB", "CD"}},
        {"leading and trailing blanks", "  UNHF  \r\n", {"UNHF"}},
        {"commas split", "A,B , C\r\n", {"A", "B", "C"}},
        {"comma before line end", "A,\r\nB\r\n", {"A", "", "B"}},
        {"empty line", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"quote inside an unquoted field", "AB\"C\r\n", {"AB\"C"}},
        {"nul byte", std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(allFields(c.text), c.fields);
    }
}

// atEnd turns true as soon as only the final line end is left, before readField is called again.
TEST(FieldReader, IsAtEndRightAfterTheLastFieldOfAFileEndingWithCrLf) {
    FieldReader reader("\"A\"\r\n\"B\"\r\n");
    EXPECT_EQ(reader.readField(), "A");
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.readField(), "B");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readField());
}

// Only a whole field counts: a prefix, two fields with their comma, or a field with its quotes and
// trailing bytes is not found.
TEST(FieldReader, LookupFieldByFieldFindsWholeFieldsOnly) {
    const std::string text = "UNHF\r\nONHZ,ZNHF\r\n  \"QBT\"x\r\nNO\r\n";
    for (const char* word : {"UNHF", "ONHZ", "ZNHF", "QBT", "NO"}) {
        EXPECT_TRUE(test::containsFieldByField(text, word)) << word;
    }
    for (const char* word : {"UNH", "ONHZ,ZNHF", "\"QBT\"x", "  \"QBT\"x", "N", "X"}) {
        EXPECT_FALSE(test::containsFieldByField(text, word)) << word;
    }
    EXPECT_FALSE(test::containsFieldByField("", "A"));
}

}  // namespace
}  // namespace legewort
