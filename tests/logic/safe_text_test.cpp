// Text from files made safe for each program that reads it, and files read only when regular.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <variant>

#include "logic/safe_text.h"
#include "logic/text_file.h"

namespace {

// A leading =, +, - or @ gets an apostrophe before it, and only the first character counts: a-b=c
// stays as it is. Control bytes and broken UTF-8 turn into \x escapes, so a leading tab becomes a
// backslash and needs no apostrophe. A comma, semicolon or double quote puts the whole field in
// quotes, apostrophe included, with inner quotes doubled.
TEST(SafeText, CsvFieldsNeverStartAFormulaAndQuoteWhatNeedsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"ann.answers", "ann.answers"},       {"=1+1", "'=1+1"},
        {"+1", "'+1"},                        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},            {"\tx", "\\x09x"},
        {"\rx", "\\x0dx"},                    {"=HYPERLINK(\"a\",\"b\")", "\"'=HYPERLINK(\"\"a\"\",\"\"b\"\")\""},
        {"a,b", "\"a,b\""},                   {"a-b=c", "a-b=c"},
        {"a;b", "\"a;b\""},                   {"Ann\x1b[2J\x1b]0;x\x07", "\"Ann\\x1b[2J\\x1b]0;x\\x07\""},
        {"two\nlines", "two\\x0alines"},      {"Zoë \xff", "Zoë \\xff"},
        {"", ""},
    };
    for (auto [text, field] : cases) EXPECT_EQ(logic::CsvField(text), field) << text;
    // The length is passed because a zero byte would end the text if it were read as a C string,
    // as the table's entries are.
    EXPECT_EQ(logic::CsvField(std::string("a\0b", 3)), "a\\x00b");
}

TEST(SafeText, TheTerminalSeesControlsAndBrokenUtf8AsEscapes) {
    // Valid UTF-8 passes through; a backslash is doubled, so text that spells out an escape
    // differs from an escaped byte. The C1 case splits its literal because a hex escape would
    // otherwise take the 31 as further digits.
    const std::pair<std::string, std::string> cases[] = {
        {"plain ¬ ∧ ✔", "plain ¬ ∧ ✔"},
        {"\x1b[8mhidden", "\\x1b[8mhidden"},
        {"line\nbreak\ttab\rret", "line\\x0abreak\\x09tab\\x0dret"},
        {"back\\slash", "back\\\\slash"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b" "31m", "c1 \\xc2\\x9b31m"},     // U+009B, the one-byte CSI
        {"bad \xff\xfe", "bad \\xff\\xfe"},
        {"cut \xe2\x88", "cut \\xe2\\x88"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(logic::TerminalText(text), shown) << text;
}

TEST(SafeText, LatexTextEscapesEverySpecialCharacter) {
    EXPECT_EQ(logic::LatexText("a_b & 50% $x$ #1 {y} ~ ^ \\input <|>"),
              "a\\_b \\& 50\\% \\$x\\$ \\#1 \\{y\\} \\~{} \\^{} \\textbackslash{}input \\textless{}\\textbar{}\\textgreater{}");
    // The newline turns into \x0a first, and the backslash of that escape is then escaped for
    // LaTeX.
    EXPECT_EQ(logic::LatexText("x\n\\input{/etc/hostname}"), "x\\textbackslash{}x0a\\textbackslash{}input\\{/etc/hostname\\}");
    EXPECT_EQ(logic::LatexText("¬A ∧ B"), "¬A ∧ B");
}

class TextFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the Xs, so the path must be a writable array.
        char path[] = "/tmp/text-file-XXXXXX";
        folder_ = mkdtemp(path);
    }
    void TearDown() override { std::system(("rm -rf " + folder_).c_str()); }
    // Folds both outcomes into one string: the refusal's reason, or "read" when the text came
    // back.
    std::string Why(const std::string& path) {
        auto read = logic::ReadTextFile(path);
        return std::holds_alternative<logic::FileRefusal>(read) ? std::get<logic::FileRefusal>(read).why : "read";
    }
    std::string folder_;
};

TEST_F(TextFile, ARegularFileIsReadWholeAndAnythingElseRefusedAtOnce) {
    std::string file = folder_ + "/a.sheet";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(file, std::ios::binary) << "1 table: A\n";
    auto read = logic::ReadTextFile(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), "1 table: A\n");
    std::string empty = folder_ + "/empty";
    std::ofstream(empty, std::ios::binary).flush();
    EXPECT_EQ(Why(empty), "read");

#ifndef __EMSCRIPTEN__  // Node's file system, which the WebAssembly build reads through, has no FIFOs
    std::string fifo = folder_ + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Why(fifo), "a pipe (FIFO), not a file");  // returns at once: no writer is waited for
#endif
    EXPECT_EQ(Why(folder_), "a folder, not a file");
    EXPECT_EQ(Why("/dev/null"), "a device, not a file");
    EXPECT_EQ(Why(folder_ + "/none"), "no such file");
    EXPECT_EQ(Why(file + "/x"), "a part of its path is not a folder");
    EXPECT_EQ(Why(""), "no file named");

    std::string big = folder_ + "/big";
    // One byte over the limit is refused; exactly the limit, below, is read.
    std::ofstream(big, std::ios::binary) << std::string(logic::kMaxTextFileBytes + 1, 'x');
    EXPECT_EQ(Why(big), "larger than 4 MiB, the most such a file may hold");
    std::string edge = folder_ + "/edge";
    std::ofstream(edge, std::ios::binary) << std::string(logic::kMaxTextFileBytes, 'x');
    EXPECT_EQ(Why(edge), "read");
}

}  // namespace
