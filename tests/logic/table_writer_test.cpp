/*
 * Compares what the table writer puts out, as text, CSV, tab-separated, Markdown and LaTeX, with
 * strings written by hand. A formula is parsed, turned into a truth table and wrapped in a
 * TableSource, which the writer reads through its callbacks; free texts go the same way through a
 * source built here. Sources come in two kinds, one read cell by cell and one that also gives bits
 * a word at a time, and the last test holds the two to the same bytes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "logic/formula_parser.h"
#include "logic/table_writer.h"
#include "logic/truth_table.h"

using logic::TableFormat;

namespace {

std::string Written(TableFormat format, const logic::TableSource& source) {
    std::ostringstream out;
    logic::WriteTable(out, format, source);
    return out.str();
}

// The table is a named local because the source is made from it and has to be written while the
// table still lives. The false leaves out the columns for inner steps.
std::string Written(TableFormat format, const std::string& formula) {
    logic::TruthTable table(logic::Parse(formula), false);
    return Written(format, logic::SourceOf(table));
}

// A table of free texts, for the escapes that formulas never need.
logic::TableSource Texts(const std::vector<std::string>& heads, const std::vector<std::vector<std::string>>& rows) {
    // The callbacks hold references to both vectors, so the source may be used only while they
    // live. Temporaries passed inside one call to Written are fine, as they last until that whole
    // expression ends. Neither bits nor text is set, so the writer has to ask for each cell.
    logic::TableSource s;
    s.columns = heads.size();
    s.rows = rows.size();
    s.head = [&heads](std::size_t c) -> std::string_view { return heads[c]; };
    s.cell = [&rows](std::uint64_t r, std::size_t c) -> std::string_view { return rows[r][c]; };
    return s;
}

TEST(TableWriter, EachFormatWritesTheHeadRowThenInputsAsDigitsAndValuesAsWords) {
    // Negation binds tighter than &, so only p=0 q=1 gives True. The text ruler under the formula
    // has five dashes, for the word False, although the head itself is four characters wide. CSV
    // rows end in a carriage return and a newline, the others in a newline alone.
    const std::pair<TableFormat, std::string> cases[] = {
        {TableFormat::Text,
         "p  q  \u00ACp&q\n"
         "-  -  -----\n"
         "0  0  False\n0  1  True\n1  0  False\n1  1  False\n"},
        {TableFormat::Csv, "p,q,\u00ACp&q\r\n0,0,False\r\n0,1,True\r\n1,0,False\r\n1,1,False\r\n"},
        {TableFormat::Tab, "p\tq\t\u00ACp&q\n0\t0\tFalse\n0\t1\tTrue\n1\t0\tFalse\n1\t1\tFalse\n"},
        {TableFormat::Markdown,
         "| p | q | \u00ACp&q |\n|---|---|---|\n| 0 | 0 | False |\n| 0 | 1 | True |\n| 1 | 0 | False |\n"
         "| 1 | 1 | False |\n"},
        {TableFormat::Latex,
         "\\begin{tabular}{ccc}\n\\hline\n$p$ & $q$ & $\\neg p\\land q$ \\\\\n\\hline\n"
         "0 & 0 & False \\\\\n0 & 1 & True \\\\\n1 & 0 & False \\\\\n1 & 1 & False \\\\\n\\hline\n\\end{tabular}\n"},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(Written(format, "~p&q"), expected);
}

TEST(TableWriter, TextAlignsByCharactersAndLatexSpellsEveryOperator) {
    // The negation sign takes two bytes in UTF-8. Its head here has six characters in nine bytes,
    // and the ruler must have six dashes, or the columns would drift apart.
    EXPECT_EQ(Written(TableFormat::Text, "\u00AC\u00AC\u00ACp_1"),
              "p_1  \u00AC\u00AC\u00ACp_1\n---  ------\n0    True\n1    False\n");
    // Only the head is searched for, since four variables bring sixteen rows that add nothing
    // here. The underscore of x_1 must be escaped even in math mode, where it would start a
    // subscript.
    std::string latex = Written(TableFormat::Latex, "(a V b -> c) <-> x_1");
    EXPECT_NE(latex.find("$(a\\lor b\\rightarrow c)\\leftrightarrow x\\_1$"), std::string::npos) << latex;
}

TEST(TableWriter, FieldsThatNeedItAreQuotedOrEscaped) {
    // Each text holds a character that is special in some formats and plain in others: the comma
    // and quotes matter to CSV, the bar to Markdown, and the percent sign, ampersand, underscore
    // and hash to LaTeX.
    std::vector<std::string> heads{"a,b", "say \"hi\"", "x|y", "50%"};
    std::vector<std::vector<std::string>> rows{{"1", "two\nlines", "tab\there", "&_#"}};
    logic::TableSource s = Texts(heads, rows);
    EXPECT_EQ(Written(TableFormat::Csv, s), "\"a,b\",\"say \"\"hi\"\"\",x|y,50%\r\n1,\"two\nlines\",tab\there,&_#\r\n");
    // The tab format has no quoting, so a tab or newline inside a field turns into a space; kept
    // as it is, it would start a new field or row.
    EXPECT_EQ(Written(TableFormat::Tab, s), "a,b\tsay \"hi\"\tx|y\t50%\n1\ttwo lines\ttab here\t&_#\n");
    EXPECT_EQ(Written(TableFormat::Markdown, s),
              "| a,b | say \"hi\" | x\\|y | 50% |\n|---|---|---|---|\n| 1 | two\nlines | tab\there | &_# |\n");
    EXPECT_NE(Written(TableFormat::Latex, s).find("1 & two\nlines & tab\there & \\&\\_\\# \\\\"), std::string::npos);
    // Widths come from the cells when the source gives none.
    EXPECT_EQ(Written(TableFormat::Text, Texts({"h", "k"}, {{"long", "x"}})), "h     k\n----  -\nlong  x\n");
}

TEST(TableWriter, FormatNamesAreTheCommandLinesOnly) {
    EXPECT_EQ(logic::FormatNamed("csv"), TableFormat::Csv);
    EXPECT_EQ(logic::FormatNamed("latex"), TableFormat::Latex);
    // A name that is not known gives an empty result, not an error. Letter case counts, and the
    // tab format cannot be had under the name tab.
    EXPECT_FALSE(logic::FormatNamed("CSV"));
    EXPECT_FALSE(logic::FormatNamed("tab"));
}

}  // namespace

namespace {

// An argument's columns are named: a line of its own above the heads in text and LaTeX, and
// before each head where a format has one head row.
TEST(TableWriter, AnArgumentsPremisesAndConclusionAreNamedInEveryFormat) {
    logic::TruthTable table(logic::Parse("p -> q, p |= q"), false);
    const std::pair<TableFormat, std::string> cases[] = {
        {TableFormat::Text, "      Premise 1  Premise 2  Conclusion\np  q  p->q       p          q\n"},
        {TableFormat::Csv, "p,q,premise 1: p->q,premise 2: p,conclusion: q\r\n"},
        {TableFormat::Tab, "p\tq\tpremise 1: p->q\tpremise 2: p\tconclusion: q\n"},
        {TableFormat::Markdown, "| p | q | premise 1: p->q | premise 2: p | conclusion: q |\n"},
        {TableFormat::Latex, "\\begin{tabular}{ccccc}\n\\hline\n &  & Premise 1 & Premise 2 & Conclusion \\\\\n"
                             "$p$ & $q$ & $p\\rightarrow q$ & $p$ & $q$ \\\\\n"},
    };
    for (const auto& [format, start] : cases) {
        std::string written = Written(format, logic::SourceOf(table));
        // Only the start is compared, because the labels stand there. Output shorter than the
        // expected start fails too, as substr then returns less.
        EXPECT_EQ(written.substr(0, start.size()), start);
    }
    // Two formulas compared, or asked to be true together, are numbered.
    logic::TruthTable together(logic::Parse("p ; ~p"), false);
    // The count of 31 is in bytes: 27 characters of one byte, the negation sign's two, and the two
    // that end the line.
    EXPECT_EQ(Written(TableFormat::Csv, logic::SourceOf(together)).substr(0, 31), "p,formula 1: p,formula 2: \u00ACp\r\n");
}

}  // namespace

namespace {

// A whole table is written from a word of bits per column; the same table read cell by cell
// must come out byte for byte the same, in every format, style and order, on tables shorter
// and longer than a word, with steps and with an argument's labels.
TEST(TableWriter, RowsFromWordsMatchRowsReadCellByCell) {
    // The formulas have 1, 2, 5, 7, 3 and 10 variables, so the tables run from 2 rows to 1024.
    // Those of 128 and 1024 rows need more than one word of 64 bits, the others only part of one.
    const char* formulas[] = {"p", "p & ~q", "a xor (b -> c) | d & e", "(x1 <-> x2) & (x3 nand x4) | (x5 nor ~x6) -> x7",
                              "p -> q, q -> r |= p -> r", "(A|B|C|D|E|F|G|H) -> (I & J)"};
    for (const char* formula : formulas)
        for (bool steps : {false, true}) {
            logic::TruthTable table(logic::Parse(formula), steps);
            for (auto style : {logic::ValueStyle::Words, logic::ValueStyle::Digits, logic::ValueStyle::Letters})
                for (auto order : {logic::RowOrder::FalseFirst, logic::RowOrder::TrueFirst})
                    for (auto format : {TableFormat::Text, TableFormat::Csv, TableFormat::Markdown, TableFormat::Latex,
                                        TableFormat::Tab}) {
                        logic::TableSource words = logic::SourceOf(table, style, order);
                        // Without both callbacks the first source would itself be read cell by
                        // cell, and the comparison below would show nothing.
                        ASSERT_TRUE(words.bits && words.text);
                        logic::TableSource cells = words;
                        // The copy keeps everything else the source carries, so the two outputs
                        // can differ only through the way the values are read.
                        cells.bits = nullptr;
                        cells.text = nullptr;
                        ASSERT_EQ(Written(format, words), Written(format, cells))
                            << formula << " format " << int(format) << " style " << int(style) << " order " << int(order);
                    }
        }
}

}  // namespace
