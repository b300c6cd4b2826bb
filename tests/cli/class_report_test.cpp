// A teacher's view of a class: the HTML report's numbers against hand counts on a small class
// (tests/cli/class), the grade books' CSV read back with the headers each import expects, the
// plug-in's lines, and the report as a real browser draws and prints it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/program_runner.h"
#include "cli/temp_files.h"

namespace {

using cli_test::Files;
using cli_test::Program;
using cli_test::Result;

// The build defines the macro as a folder path. The expected strings below repeat this prefix
// because the program prints each path as it was given.
const std::string kClass = LOGIC_TESTER_CLASS;

// Each call returns a fresh vector, so a test can append its own options. The file order matters:
// the row indexes asserted in the grade books rely on Ana, Ben, Cleo, Dan.
std::vector<std::string> Class() {
    return {"--grade", kClass + "/quiz.sheet", kClass + "/ana.answers", kClass + "/ben.answers", kClass + "/cleo.answers",
            kClass + "/dan.answers"};
}

// RFC 4180 records, read independently of the program's writer.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    // A record starts with one empty field, not none, so that record.back() is valid before the
    // first character is read.
    std::vector<std::string> record(1);
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A doubled quote has to be tested before a single one, or the first of the pair would
            // close the field. The comma operator keeps both steps under the if: add one quote,
            // skip the second. So "a""b" in quotes reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') record.back() += '"', ++i;
            else if (c == '"') quoted = false;
            else record.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // The new field exists even if nothing follows, so "a,b," gives three fields, the last
            // one empty.
            record.emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only CR LF outside quotes ends a record. A bare LF falls through to the last branch
            // and becomes field text, so output with the wrong line ends fails the row counts.
            records.push_back(record);
            record.assign(1, "");
            ++i;
        } else {
            record.back() += c;
        }
    }
    // A last record without its CR LF is not returned, so the row counts also check that the
    // output ends with a complete line.
    return records;
}

// Hand counts: symbolize right for Ana and Dan; the tree complete for Ana and Dan, answered by
// three; the table right for Ana and Ben, a mistake for Cleo, not answered by Dan.
TEST(ClassReport, TheReportsNumbersAreTheHandCounts) {
    std::vector<std::string> arguments = Class();
    arguments.insert(arguments.end(), {"--format", "report"});
    Result r = Program(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string& html = r.out;
    EXPECT_NE(html.find("<p>4 students graded against " + kClass + "/quiz.sheet; 3 exercises worth 17 points; the average total is 9.5.</p>"),
              std::string::npos) << html;
    // Each exercise with its line as the student saw it, its findings in the student's words and
    // in one notation.
    EXPECT_NE(html.find("<tr><td>1 symbolize: If it rains, the street is wet.</td><td>symbolize</td><td class=\"n\">2 of 4</td>"
                        "<td class=\"n\">4</td><td class=\"n\">1.0 of 2</td>"
                        "<td>symbolized neither stronger nor weaker (1)<br>symbolized too strong (1)</td></tr>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td>2 tree: P → Q, P ⊨ Q</td><td>tree</td><td class=\"n\">2 of 4</td><td class=\"n\">3</td>"
                        "<td class=\"n\">5.0 of 10</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td>3 table: A ∧ B</td><td>table</td><td class=\"n\">2 of 4</td><td class=\"n\">3</td><td class=\"n\">3.5 of 5</td>"
                        "<td>a mistake in the column A ∧ B (1)<br>not answered (1)</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<title>3–4: 2 students</title>"), std::string::npos);  // whole students
    EXPECT_EQ(html.find("too-strong"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>Ben Okafor</td><td>" + kClass + "/ben.answers</td><td class=\"n\">5 of 17</td><td class=\"n\">0</td>"
                        "<td class=\"n\">0</td><td class=\"n\">5</td></tr>"),
              std::string::npos);
    // Self-contained: no script and nothing fetched from elsewhere.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http://www.w3.org/2000/svg"), html.find("http://"));  // the SVG namespace is a name, not a fetch
    EXPECT_EQ(html.find("https://"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
}

TEST(ClassReport, GradeBooksImportWhatTheRosterNames) {
    std::vector<std::string> arguments = Class();
    arguments.insert(arguments.end(), {"--format", "canvas", "--roster", kClass + "/roster.csv"});
    Result canvas = Program(arguments);
    EXPECT_EQ(canvas.status, 0) << canvas.err;
    EXPECT_EQ(canvas.err, "logic-tester: warning: " + kClass + "/dan.answers is not in the roster; it has no row in a grade book\n");
    auto rows = ReadCsv(canvas.out);
    // Dan's file matches no line: a row without an identifier would make the import fail whole.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Student", "ID", "SIS User ID", "SIS Login ID", "Section", "Quiz 1"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Points Possible", "", "", "", "", "17"}));
    // An ID number is the SIS's, an email the login: each in its one column.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Okafor, Ben", "", "S1002", "", "B", "5"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Cleo Marsh", "", "", "cleo@school.example", "A", "4"}));

    arguments[arguments.size() - 3] = "moodle";
    Result moodle = Program(arguments);
    rows = ReadCsv(moodle.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Full name", "Email address", "ID number", "Quiz 1"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Ana Novak", "ana.novak@school.example", "", "17"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Okafor, Ben", "", "S1002", "5"}));

    EXPECT_EQ(Program({"--grade", kClass + "/quiz.sheet", kClass + "/ana.answers", "--roster", "/nonexistent.csv"}).status, 2);
    EXPECT_EQ(Program({"--table", "A", "--roster", kClass + "/roster.csv"}).status, 2);
}

// A file is matched by its path or by the student's name in it, never by a file name two files
// share; what fits no line, or two, is named and left out of the grade book.
TEST_F(Files, ARosterMatchesEachFileByItsPathOrItsStudent) {
    std::ifstream ana(kClass + "/ana.answers");
    std::string answers((std::istreambuf_iterator<char>(ana)), std::istreambuf_iterator<char>());
    auto as = [&](const std::string& student) {
        std::string text = answers;
        text.replace(text.find("Ana Novak"), 9, student);
        return text;
    };
    std::system(("mkdir -p " + folder_ + "/s1 " + folder_ + "/s2 " + folder_ + "/s3").c_str());
    std::string lee = Write("s1/ann.answers", as("Ann Lee")), bell = Write("s2/ann.answers", as("Ann Bell"));
    std::string eve = Write("s3/eve.answers", as("Eve\\u001b]0;owned\\u0007; Smith"));
    std::string roster = Write("roster.csv", "file,name,email or ID,section\nann.answers,Ann Lee,ann.lee@school.example,A\n"
                                             "eve.answers,Eve Smith,S7,B\neve.answers,Eve Smith,S7,B\n");
    Result r = Program({"--grade", kClass + "/quiz.sheet", lee, bell, eve, "--format", "moodle", "--roster", roster});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: roster line 4 names eve.answers, as line 3 does\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: " + bell + " shares its file name with another file graded, so roster line 2 cannot tell them apart; "
                         "it has no row in a grade book\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: " + eve + " fits roster lines 3 and 4; it has no row in a grade book\n"), std::string::npos) << r.err;
    auto rows = ReadCsv(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Ann Lee", "ann.lee@school.example", "", "17"}));
    // Without a roster every file has its row, the student's name as data: no control character
    // reaches the file raw, and a ';' is quoted for the spreadsheets that split on it.
    r = Program({"--grade", kClass + "/quiz.sheet", eve, "--format", "csv"});
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\x07'), std::string::npos);
    EXPECT_NE(r.out.find(",\"Eve\\x1b]0;owned\\x07; Smith\","), std::string::npos) << r.out;
}

TEST_F(Files, ARosterThatIsNotUtf8IsNamedSo) {
    std::string utf16("\xFF\xFE" "f\0i\0l\0e\0\n\0", 12);
    Result r = Program({"--grade", kClass + "/quiz.sheet", kClass + "/ana.answers", "--format", "moodle", "--roster", Write("r.csv", utf16)});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("r.csv: the roster is not UTF-8: it looks like UTF-16"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(Files, AClassOfNoReadableFileSaysNoStudentWasGraded) {
    Result r = Program({"--grade", kClass + "/quiz.sheet", Write("bad.answers", "{"), "--format", "report"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("No student was graded against"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("average"), std::string::npos);
    EXPECT_NE(r.err.find("no answers file could be graded"), std::string::npos) << r.err;
}

// The plug-in sends one file and sets the range of its grade; a file that cannot be graded
// still gets its comment and the lowest grade.
TEST_F(Files, ThePluginGetsOneFilesGradeInItsRange) {
    std::string sheet = kClass + "/quiz.sheet", cleo = kClass + "/cleo.answers";
    Result two = Program({"--grade", sheet, cleo, kClass + "/ana.answers", "--format", "vpl"});
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err, "logic-tester: --format vpl grades one answers file, as the plug-in sends one; 2 were given\n");
    std::string scaled = cli_test::ProgramWith({"VPL_GRADEMIN=0", "VPL_GRADEMAX=10"}, {"--grade", sheet, cleo, "--format", "vpl"}).out;
    EXPECT_EQ(scaled.substr(scaled.rfind("Grade :=>> ")), "Grade :=>> 2.35\n");  // 4 of 17, out of 10
    scaled = cli_test::ProgramWith({"VPL_GRADEMIN=1", "VPL_GRADEMAX=5"}, {"--grade", sheet, cleo, "--format", "vpl"}).out;
    EXPECT_EQ(scaled.substr(scaled.rfind("Grade :=>> ")), "Grade :=>> 1.94\n");  // 1 + 4 × 4/17
    Result bad = Program({"--grade", sheet, Write("bad.answers", "{\"sheet\": 1}"), "--format", "vpl"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.out.starts_with("Comment :=>> ")) << bad.out;
    EXPECT_NE(bad.out.find("bad.answers"), std::string::npos) << bad.out;
    EXPECT_EQ(bad.out.substr(bad.out.rfind("Grade :=>> ")), "Grade :=>> 0\n");
}

TEST(ClassReport, APluginReadsTheGradeAndAComment) {
    Result r = Program({"--grade", kClass + "/quiz.sheet", kClass + "/cleo.answers", "--format", "vpl"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The search starts from the end and the rest of the output is compared whole, so the grade
    // must be the very last line.
    EXPECT_EQ(r.out.substr(r.out.rfind("Grade :=>> ")), "Grade :=>> 4\n");
    EXPECT_NE(r.out.find("Comment :=>> 3 table: 4 of 5\nComment :=>>   row 2, A & B: mistake: T ∧ F is F\n"), std::string::npos) << r.out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.starts_with("Comment :=>> ") || line.starts_with("Grade :=>> ")) << line;
}

// The page as Chromium draws it (bars in their colour) and prints it (the text a PDF holds).
TEST_F(Files, ABrowserDrawsAndPrintsTheReport) {
    std::vector<std::string> arguments = Class();
    arguments.insert(arguments.end(), {"--format", "report"});
    std::string page = Write("class.html", Program(arguments).out);
    // A profile inside the test's folder keeps the run apart from the user's own browser profile.
    std::string chromium = "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir=" + folder_ + "/profile ";
    std::string quiet = " > " + folder_ + "/chromium.log 2>&1";
    ASSERT_EQ(std::system((chromium + "--window-size=1000,1600 --screenshot=" + folder_ + "/shot.png file://" + page + quiet).c_str()), 0)
        << "see " << folder_ << "/chromium.log";
    QImage shot(QString::fromStdString(folder_ + "/shot.png"));
    ASSERT_FALSE(shot.isNull());
    // Each pixel of exactly the bars' colour adds 1; blended edge pixels do not count. The
    // threshold of 2000 is small beside a window of 1000 by 1600, which has 1.6 million pixels.
    int bar = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) bar += shot.pixelColor(x, y) == QColor(0x2b, 0x6c, 0xb0);
    EXPECT_GT(bar, 2000) << "the charts' bars are not drawn";
    ASSERT_EQ(std::system((chromium + "--no-pdf-header-footer --print-to-pdf=" + folder_ + "/class.pdf file://" + page + quiet).c_str()), 0);
    ASSERT_EQ(std::system(("pdftotext -layout " + folder_ + "/class.pdf " + folder_ + "/class.txt").c_str()), 0);
    std::ifstream printed(folder_ + "/class.txt");
    // Stream-buffer iterators keep blanks and line ends, and the extra parentheses stop the line
    // from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
    // The fragments are short because a printed page may break a longer sentence across lines.
    for (const char* seen : {"Class report: Quiz 1", "total is 9.5.", "The share of students right, by exercise.", "Ben Okafor", "5 of 17"})
        EXPECT_NE(text.find(seen), std::string::npos) << seen << "\n" << text;
}

}  // namespace
