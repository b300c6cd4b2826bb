// Files a student could send a teacher, crafted to trick the teacher's tools: each is graded or
// refused as data, and nothing from it reaches the terminal, spreadsheet or LaTeX as anything else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <string>

#include "cli/program_runner.h"
#include "cli/temp_files.h"

namespace {

using cli_test::Program;
using cli_test::Result;
using HostileFiles = cli_test::Files;

// Runs the built program on files whose names, contents, kind or size are out of the ordinary and
// checks what it prints. A test puts its files in folder_, usually through Write, which gives back
// the path, then Program starts a child process and returns its exit status, standard output and
// standard error for comparison. The small sheet, answers and proof declared first are well
// formed, so a test can vary just one thing around them. HostileTree instead builds one huge
// answer, which the last test grades under a memory limit.
const char* kSheet = "title: Week 3\n1.1 table: A -> B\n";
// A correct truth table, expected to earn 5 of 5. A CSV row with those points therefore shows that
// the file was really graded, whatever its name.
const char* kAnswers = R"({"sheet": "week3.sheet", "answers": [{"id": "1.1", "columns": ["A", "B", "A -> B"],
  "rows": [["T","T","T"],["T","F","F"],["F","T","T"],["F","F","T"]], "verdict": "contingent"}]})";
const char* kProof = "proof: A |- A\nA :PR\n";

// Newline and carriage return pass because ordinary output holds them; tab, escape and DEL count
// as raw. The cast matters where char is signed: a UTF-8 byte such as 0xe2 would otherwise be
// negative, fall below 0x20 and be reported as a control.
bool HasRawControl(const std::string& text) {
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r') || c == 0x7f) return true;
    return false;
}

TEST_F(HostileFiles, GradeCsvKeepsAFormulaInAFileNameAsTextAndEndsLinesAsRfc4180) {
    Write("week3.sheet", kSheet);
    Write("=HYPERLINK(\"http:x\").answers", kAnswers);
    Write("ann.answers", kAnswers);
    // Named as a teacher names them, from the folder they are in.
    char* here = getcwd(nullptr, 0);
    // The child inherits this working directory, so LOGIC_TESTER must be an absolute path:
    // posix_spawn would resolve a relative one from folder_.
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    Result r = Program({"--grade", "week3.sheet", "=HYPERLINK(\"http:x\").answers", "ann.answers", "--format", "csv"});
    // Goes back before the output is judged. The working directory belongs to the whole process,
    // so later tests would otherwise start in this folder.
    ASSERT_EQ(chdir(here), 0);
    free(here);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("file,student,1.1 table,total,max\r\n"), std::string::npos) << r.out;
    // The cell starts with a quote inside its CSV quotes, so a spreadsheet shows it as text.
    EXPECT_NE(r.out.find("\r\n\"'=HYPERLINK(\"\"http:x\"\").answers\",,5,5,5\r\n"), std::string::npos) << r.out;
    // An ordinary name gets neither the CSV quotes nor the leading apostrophe. The line break in
    // front of it pins the name to the start of its row.
    EXPECT_NE(r.out.find("\r\nann.answers,,5,5,5\r\n"), std::string::npos) << r.out;
    // Walks from newline to newline and looks at the byte before each, so a single bare newline in
    // the whole output fails the test.
    for (std::size_t at = r.out.find('\n'); at != std::string::npos; at = r.out.find('\n', at + 1))
        EXPECT_EQ(r.out[at - 1], '\r') << "a line not ended by CRLF at " << at;
}

TEST_F(HostileFiles, ControlCharactersInNamesAndTextsAreShownEscapedOnTheTerminal) {
    std::string sheet = Write("week3.sheet", kSheet);
    // A name that would hide what follows it and a proof line that would fake an "ok".
    std::string answers = Write("ann\x1b[8m.answers", R"({"sheet": "w", "answers": [{"id": "1.1\u001b[2J", "verdict": "none"}]})");
    Result r = Program({"--grade", sheet, answers});
    EXPECT_FALSE(HasRawControl(r.out)) << r.out;
    EXPECT_FALSE(HasRawControl(r.err)) << r.err;
    EXPECT_NE(r.out.find("ann\\x1b[8m.answers"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("1.1\\x1b[2J"), std::string::npos) << r.err;

    // The name holds a terminal sequence that sets the window title, ended by the bell byte 0x07.
    // The third line moves the cursor up a row and back to its start, so that its "ok" would be
    // printed over an earlier result.
    std::string proof = Write("p\x1b]0;x\x07.proof", "proof: A |- A\nA :PR\nA\x1b[1A\rok :R 1\n");
    r = Program({"--proof", proof});
    EXPECT_FALSE(HasRawControl(r.out)) << r.out;
    EXPECT_FALSE(HasRawControl(r.err)) << r.err;
    EXPECT_NE(r.out.find("p\\x1b]0;x\\x07.proof"), std::string::npos) << r.out;
}

TEST_F(HostileFiles, ProofJsonWritesAFileNameThatIsNotUtf8) {
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, and JSON has to be Unicode text, so
    // they cannot be copied through as they are.
    std::string proof = Write("bad\xff\xfe.proof", kProof);
    Result r = Program({"--proof", proof, "--format", "json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("bad\xef\xbf\xbd\xef\xbf\xbd.proof"), std::string::npos) << r.out;  // U+FFFD for each byte
}

TEST_F(HostileFiles, LatexKeepsAFileNameInItsPlace) {
    // The name holds a real newline. Copied into a LaTeX comment it would end the comment, and
    // \input would stand on a line of its own as a command.
    std::string proof = Write("x\n\\input{hostname}\n%.proof", kProof);
    Result r = Program({"--proof", proof, "--format", "latex"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("\n\\input"), std::string::npos) << r.out;
    // Two escapes apply in turn: the newline becomes \x0a, then that backslash becomes
    // \textbackslash{}, giving \textbackslash{}x0a. The whole name stays on one comment line.
    // folder_ is expected unchanged, so its path must hold nothing that LaTeX escaping alters.
    EXPECT_NE(r.out.find("% " + folder_ + "/x\\textbackslash{}x0a\\textbackslash{}input\\{hostname\\}\\textbackslash{}x0a\\%.proof\n"),
              std::string::npos) << r.out;
}

TEST_F(HostileFiles, OnlyRegularFilesAreReadAndEachRefusalSaysWhy) {
    std::string sheet = Write("week3.sheet", kSheet);
    std::string proof = Write("a.proof", kProof);
    std::string fifo = folder_ + "/pipe.answers";
    // A plain open of a FIFO for reading waits for a writer, and none comes here. ProgramAt waits
    // for the child without a time limit, so a program that opened the pipe that way would hang
    // the test, not fail it. Mode 0600 keeps permission from being the reason for refusal.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    // The pipe is tried as answers, sheet, proof and rule file, since each is a separate argument
    // to read. /dev/zero never reaches an end, so reading it whole would not finish.
    const Case cases[] = {
        {{"--grade", sheet, fifo}, fifo + ": cannot be read: a pipe (FIFO), not a file"},
        {{"--grade", fifo, fifo}, fifo + ": cannot be read: a pipe (FIFO), not a file"},
        {{"--proof", fifo}, fifo + ": cannot be read: a pipe (FIFO), not a file"},
        {{"--proof", folder_}, folder_ + ": cannot be read: a folder, not a file"},
        {{"--grade", sheet, "/dev/zero"}, "/dev/zero: cannot be read: a device, not a file"},
        {{"--proof", folder_ + "/none.proof"}, "none.proof: cannot be read: no such file"},
        {{"--proof", proof, "--rules", fifo}, fifo + ": cannot be read: a pipe (FIFO), not a file"},
    };
    for (const Case& c : cases) {
        Result r = Program(c.arguments);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    if (geteuid() != 0) {  // root reads every file whatever its mode
        std::string locked = Write("locked.proof", kProof);
        // The mode is taken away only after Write has filled the file.
        chmod(locked.c_str(), 0);
        Result r = Program({"--proof", locked});
        EXPECT_NE(r.err.find("locked.proof: cannot be read: no permission to read it"), std::string::npos) << r.err;
    }
}

TEST_F(HostileFiles, FilesPastTheLimitAreRefusedAndStrayAnswersCounted) {
    std::string sheet = Write("week3.sheet", kSheet);
    // 5 << 20 is 5,242,880 bytes, past the 4 MiB of 4,194,304.
    std::string big = Write("big.answers", std::string(5 << 20, ' '));
    Result r = Program({"--grade", sheet, big});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("big.answers: cannot be read: larger than 4 MiB"), std::string::npos) << r.err;

    std::string strays = "{\"sheet\": \"w\", \"answers\": [";
    // Ids x0 to x4999 match nothing on a sheet whose only exercise is 1.1. The comma goes before
    // every entry but the first, which keeps the JSON valid.
    for (int i = 0; i < 5000; ++i) strays += std::string(i ? "," : "") + "{\"id\": \"x" + std::to_string(i) + "\", \"verdict\": \"none\"}";
    r = Program({"--grade", sheet, Write("strays.answers", strays + "]}")});
    EXPECT_EQ(r.status, 0) << r.err;
    std::size_t lines = 0;
    for (char c : r.err) lines += c == '\n';
    // Twenty stray answers get a line each and one last line counts the others: 5000 - 20 = 4980.
    // Strays do not change the exit status, which stays 0.
    EXPECT_EQ(lines, 21u) << r.err.substr(0, 500);
    EXPECT_NE(r.err.find("4980 more answers to no exercise of the sheet"), std::string::npos) << r.err.substr(r.err.size() - 300);
}

// A megabyte-sized tree of thousands of wrong ×s, each of which once ran a solver and quoted a
// large formula in full: the class is still graded, within a gigabyte, the good file's row too.
std::string HostileTree(std::string* question) {
    // A sheet's tree has at most 20 letters: the large formula repeats two, the splits share nine.
    std::string big = "(";
    // Gives "(P & W & P & W ...", 100,000 letters in about 400,000 characters. It appears in both
    // the question and row 1, which makes up most of the tree's size.
    for (int i = 0; i < 100000; ++i) big += i == 0 ? "P" : i % 2 ? " & W" : " & P";
    big += ") -> Q";
    std::vector<std::string> premises{big};
    const std::string letters[] = {"A", "B", "C", "D", "E", "G", "H", "J", "K"};
    std::vector<std::pair<std::string, std::string>> splits;
    // Stops at twelve pairs: A with each of the eight other letters, then B with C, D, E and G.
    for (int a = 0; a < 9 && splits.size() < 12; ++a)
        for (int b = a + 1; b < 9 && splits.size() < 12; ++b) splits.emplace_back(letters[a], letters[b]);
    for (const auto& [left, right] : splits) premises.push_back(left + " V " + right);
    *question = "";
    for (const std::string& p : premises) *question += (question->empty() ? "" : ", ") + p;
    *question += " |= Q";
    std::string tree = "tree: " + *question + "\n";
    std::size_t row = 1;
    // The large formula takes row 1 and the twelve disjunctions rows 2 to 13, each marked as used;
    // ~Q then takes row 14.
    for (const std::string& p : premises) tree += std::to_string(row++) + " " + p + " * :SM\n";
    tree += std::to_string(row++) + " ~Q :SM\n";
    std::vector<std::string> paths{""};
    // Each round splits every branch by one disjunction. Round k writes row 15 + k and cites row k
    // + 2, so the first gives row 15 from row 2 and the last row 26 from row 13. Paths double each
    // time, from 1 to 4096.
    for (int k = 0; k < 12; ++k, ++row) {
        std::vector<std::string> grown;
        for (const std::string& path : paths) {
            tree += std::to_string(row) + " " + path + "L " + splits[k].first + " :V " + std::to_string(k + 2) + "\n";
            tree += std::to_string(row) + " " + path + "R " + splits[k].second + " :V " + std::to_string(k + 2) + "\n";
            grown.push_back(path + "L");
            grown.push_back(path + "R");
        }
        paths = grown;
    }
    // After the loop row is 27, so each branch claims that rows 1 and 26 clash. Row 1 is the large
    // conditional and row 26 is B or G, which is no formula with its negation.
    for (const std::string& path : paths) tree += path + " x 1 " + std::to_string(row - 1) + "\n";  // every one wrong
    return tree;
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Escapes newlines only. That is enough for HostileTree's text, which has no quotes, backslashes
// or other controls; other text would need more.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

TEST_F(HostileFiles, AMegabyteOfWrongTreeIsGradedInBoundedMemoryAndTheClassGoesOn) {
    std::string question;
    std::string tree = HostileTree(&question);
    // Guards the test's own premise: if HostileTree is changed to give less, the memory limit
    // would prove little.
    ASSERT_GT(tree.size(), 1'000'000u);
    std::string sheet = Write("trees.sheet", "1 tree: " + question + "\n");
    std::string hostile = Write("hostile.answers", "{\"sheet\": \"trees.sheet\", \"answers\": [{\"id\": \"1\", \"tree\": " + JsonString(tree) + "}]}");
    std::string good = Write("good.answers", R"({"sheet": "trees.sheet", "student": "Ann", "answers": []})");
    std::string out = folder_ + "/out.csv";
    // AddressSanitizer reserves terabytes of address space: under it the bound is left out.
    std::string limit = std::getenv("ASAN_OPTIONS") ? "" : "ulimit -v 1000000; ";
    std::string command = limit + "'" + std::string(LOGIC_TESTER) + "' --grade '" + sheet + "' '" + hostile + "' '" + good +
                          "' --format csv > '" + out + "' 2> '" + folder_ + "/err.txt'";
    // The shell is needed for ulimit, which counts in KiB and binds the program it starts. Running
    // out of memory would show here as a nonzero status.
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(folder_ + "/err.txt");
    std::ifstream csv(out);
    std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(hostile + ",,9,9,10\r\n"), std::string::npos) << text;  // its right nodes, at most 9
    EXPECT_NE(text.find(good + ",Ann,0,0,10\r\n"), std::string::npos) << text;
    // Every wrong × is named, each with its formula quoted short.
    Result report = Program({"--grade", sheet, hostile});
    std::size_t wrong = 0, longest = 0;
    // Takes the output line by line; a last line without a newline ends at the end of the text.
    for (std::size_t at = 0, end; at < report.out.size(); at = end + 1) {
        end = report.out.find('\n', at);
        if (end == std::string::npos) end = report.out.size();
        // Adds one for an indented line holding the message. The search may run on into later
        // lines or give npos, and comparing with end rules out both.
        wrong += report.out.compare(at, 4, "    ") == 0 && report.out.find("not a formula and its negation", at) < end;
        longest = std::max(longest, end - at);
    }
    // One finding for each of the 2^12 branches.
    EXPECT_EQ(wrong, 4096u);
    // Quoting row 1 in full would make a line of some 400,000 characters.
    EXPECT_LT(longest, 1000u);
}

}  // namespace
