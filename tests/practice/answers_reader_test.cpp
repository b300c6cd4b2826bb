// The streaming reader of answers files against the plain one that builds the whole tree of JSON
// values first: on many generated files, right and wrong, both read the same answers or refuse
// with the same words at the same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "answers_by_tree.h"
#include "practice/answers_file.h"

namespace {

// Generates the text of answers files from a seed and feeds each one to two readers, comparing
// their Outcome strings. File builds a document from pieces that are mostly right in shape, each
// now and then left out or replaced by an arbitrary JSON value, and Damaged may then spoil its
// bytes. Every choice draws on the one engine in random_, so adding, removing or reordering a draw
// changes all the texts after it.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::string File() {
        // One file in three is an arbitrary value, often not even an object. The others get their
        // fields one by one, each with its own odds of being absent or wrong.
        if (Chance(3)) return Any(2);
        std::vector<std::string> fields;
        if (!Chance(8)) fields.push_back("\"sheet\": " + (Chance(10) ? Any(2) : Quote("week 1.sheet")));
        if (Chance(3)) fields.push_back("\"student\": " + (Chance(10) ? Any(2) : Quote("Ana Dvořák")));
        if (Chance(4)) fields.push_back("\"random\": " + Recipe());
        if (!Chance(10)) fields.push_back("\"answers\": " + (Chance(15) ? Any(2) : Answers()));
        if (Chance(20)) fields.push_back("\"colour\": " + Any(2));
        return Object(fields);
    }

    // The text with a byte changed, cut short, or as it is.
    std::string Damaged(std::string text) {
        // Pick needs at least one choice: with 0 its upper bound n - 1 would wrap round to the
        // largest size_t.
        if (text.empty()) return text;
        // Bytes that UTF-8 never has, or not there: a lone continuation, a lead cut short, an
        // encoded surrogate, a character past U+10FFFF, an overlong form.
        static const char* odd[] = {"\x80", "\xc3", "\xe2\x88", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\xaf", "\xe0\x80\xaf", "\t\r\n"};
        // Four of the twelve draws do damage, so about two texts in three go through unchanged.
        switch (Pick(12)) {
            // The new length is below the old one, so at least one byte goes and the text may end
            // up empty.
            case 0: text.resize(Pick(text.size())); break;
            // The literal has eleven characters, and index 11 is its terminating zero, so a NUL
            // byte can also land in the text.
            case 1: text[Pick(text.size())] = "{}[]\",:1 x\xff"[Pick(12)]; break;
            case 2: text.insert(Pick(text.size()), odd[Pick(std::size(odd))]); break;
            // Puts the UTF-8 byte order mark in front, which both readers must treat alike.
            case 3: text = "\xef\xbb\xbf" + text; break;
            default: break;
        }
        return text;
    }

private:
    // True once in `in` draws on average.
    bool Chance(unsigned in) { return Pick(in) == 0; }
    // Both ends of the distribution are included, hence n - 1; n must not be 0.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    // Escapes nothing: the caller passes text that is already valid inside a JSON string, such as
    // a backslash and an n for a line break.
    static std::string Quote(const std::string& text) { return "\"" + text + "\""; }

    // The fields in an order of their own; now and then one named twice, with another value or
    // the same.
    std::string Object(std::vector<std::string> fields) {
        if (!fields.empty() && Chance(5)) {
            const std::string& field = fields[Pick(fields.size())];
            // Splits the field after the quote, colon and space: "id": "1" gives the name part
            // "id": and the value "1". Fields must therefore be written with exactly one space
            // after the colon.
            std::string name = field.substr(0, field.find("\": ") + 3);
            // The new string is complete before push_back can move the vector's storage, so the
            // reference `field` is not used after it.
            fields.push_back(name + (Chance(2) ? Any(1) : field.substr(name.size())));
        }
        // Shuffling after the repeat lets the second value stand before or after the first.
        std::shuffle(fields.begin(), fields.end(), random_);
        std::string text = "{";
        // Some separators break the line, so that refusals fall on later lines as well as the
        // first.
        for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? (Chance(4) ? ",\n\t" : ", ") : "") + fields[i];
        return text + "}";
    }

    std::string List(std::size_t most, const std::function<std::string()>& item) {
        std::string text = "[";
        for (std::size_t i = 0, n = Pick(most + 1); i < n; ++i) text += (i ? ", " : "") + item();
        return text + "]";
    }

    // Any JSON value at all, nested at most `depth` more.
    std::string Any(int depth) {
        // Chosen for the edges: 1e999 is beyond a double, 4294967296 is one past 32 bits, the long
        // number is beyond 64 bits, and the last string has an escape JSON does not know.
        static const char* scalars[] = {"null", "true", "false", "0", "7", "-3", "-0", "2.5", "1E3", "1e999", "4294967296",
                                        "123456789012345678901", "\"T\"", "\"\"", "\"∨ Dvořák 😀\"", "\"x\"",
                                        "\"a\\nb\\t\\\"c\\\\/\\/\"", "\"\\u00e9\\ud83d\\ude00\"", "\"\\x\""};
        constexpr std::size_t kScalars = std::size(scalars);
        // At depth 0 only scalars can be drawn, which ends the recursion; above that two more
        // kinds stand for a list and an object.
        std::size_t kind = Pick(depth > 0 ? kScalars + 2 : kScalars);
        if (kind < kScalars) return scalars[kind];
        if (kind == kScalars) return List(3, [&] { return Any(depth - 1); });
        return Object({std::string(Chance(4) ? "\"\": " : "\"a\": ") + Any(depth - 1), "\"id\": " + Any(depth - 1)});
    }

    std::string Recipe() {
        if (Chance(10)) return Any(2);
        std::vector<std::string> fields;
        if (!Chance(10)) fields.push_back("\"kind\": " + (Chance(10) ? Any(1) : Quote("table")));
        if (!Chance(10)) fields.push_back("\"letters\": " + (Chance(10) ? Any(1) : std::string(Chance(5) ? "-2" : "3")));
        if (!Chance(10))
            fields.push_back("\"connectives\": " + (Chance(10) ? Any(1) : List(3, [&] { return Chance(10) ? Any(1) : Quote("and"); })));
        if (!Chance(10)) fields.push_back("\"number\": " + (Chance(10) ? Any(1) : std::string("12345678901")));
        if (Chance(15)) fields.push_back("\"extra\": 1");
        return Object(fields);
    }

    std::string Cell() {
        static const char* cells[] = {"\"T\"", "\"F\"", "\"1\"", "\"0\"", "\"\""};
        return Chance(30) ? Any(1) : cells[Pick(5)];
    }

    std::string Answer() {
        if (Chance(15)) return Any(2);
        auto maybe_wrong = [&](const std::string& right) { return Chance(12) ? Any(2) : right; };
        std::vector<std::string> fields;
        // Ids run from 1 to 5 and are drawn independently, so two answers in one file may share
        // one.
        if (!Chance(10)) fields.push_back("\"id\": " + maybe_wrong(Quote(std::to_string(Pick(5) + 1))));
        if (Chance(2)) fields.push_back("\"columns\": " + maybe_wrong(List(4, [&] { return Chance(20) ? Any(1) : Quote("A -> B"); })));
        if (Chance(2)) fields.push_back("\"rows\": " + maybe_wrong(List(4, [&] { return Chance(20) ? Any(1) : List(3, [&] { return Cell(); }); })));
        if (Chance(2)) fields.push_back("\"verdict\": " + maybe_wrong(Quote(Chance(5) ? "maybe" : "tautology")));
        if (Chance(3))
            fields.push_back("\"marked\": " + maybe_wrong(List(3, [&] { return Chance(8) ? Any(0) : std::to_string(Pick(4)); })));
        if (Chance(4))
            fields.push_back("\"row\": " + maybe_wrong(Object({"\"A\": " + maybe_wrong(Quote("T")), "\"B\": " + maybe_wrong(Quote("F"))})));
        for (const char* text : {"proof", "formula", "tree", "model"})
            if (Chance(6)) fields.push_back(Quote(text) + ": " + maybe_wrong(Quote("A :PR\\n")));
        if (Chance(6)) fields.push_back("\"values\": " + maybe_wrong(List(3, [&] { return Chance(10) ? Any(0) : Quote("T"); })));
        if (Chance(6)) fields.push_back("\"shown\": " + maybe_wrong(Chance(2) ? "true" : "false"));
        if (Chance(20)) fields.push_back("\"colour\": 1");
        return Object(fields);
    }

    std::string Answers() { return List(4, [&] { return Answer(); }); }

    std::mt19937 random_;
};

TEST(AnswersReader, ReadsEveryFileAsTheWholeTreeOfValuesDoes) {
    Generator generate(2027);
    int read = 0, refused = 0;
    for (int k = 0; k < 20000; ++k) {
        std::string text = generate.Damaged(generate.File());
        std::string streamed = practice_test::Outcome(practice::ReadAnswers, text);
        // Stops at the first text on which the readers differ and prints it, since the text is all
        // that is needed to repeat the case.
        ASSERT_EQ(streamed, practice_test::Outcome(practice_test::ReadAnswersByTree, text)) << text;
        (streamed.rfind("refused", 0) == 0 ? refused : read)++;
    }
    // Both kinds of outcome are common, so that neither side of the reader goes untried.
    EXPECT_GT(read, 1000);
    EXPECT_GT(refused, 2000);
}

}  // namespace
