// First-order symbolization classes against an evaluator written apart: random monadic
// sentences over F, G and the name a, judged by the program, and every interpretation of up to
// three things enumerated here by the plain definition of truth.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "practice/sheet.h"
#include "practice/symbolize.h"

namespace {

// A sentence as a tree: an atom F(t) or G(t) (t the name or a bound variable), ¬, a binary
// connective, or a quantifier over x or y.
struct Sentence {
    char kind;  // 'F', 'G', '~', '&', 'V', '>', 'A', 'E'
    int term = -1;  // an atom's: -1 for the name a, 0 for x, 1 for y
    int variable = 0;
    std::shared_ptr<Sentence> left, right;
};

std::shared_ptr<Sentence> Make(std::mt19937& random, int depth, std::vector<int>& bound) {
    const int pick = static_cast<int>(random() % (depth >= 3 ? 2 : 7));
    auto s = std::make_shared<Sentence>();
    if (pick < 2) {
        s->kind = pick == 0 ? 'F' : 'G';
        s->term = bound.empty() || random() % 4 == 0 ? -1 : bound[random() % bound.size()];
    } else if (pick == 2) {
        s->kind = '~';
        s->left = Make(random, depth + 1, bound);
    } else if (pick < 5) {
        s->kind = "&V>"[random() % 3];
        s->left = Make(random, depth + 1, bound);
        s->right = Make(random, depth + 1, bound);
    } else {
        int v = static_cast<int>(bound.size() < 2 ? bound.size() : random() % 2);
        if (bound.size() == 2) return Make(random, depth + 1, bound);
        s->kind = pick == 5 ? 'A' : 'E';
        s->variable = v;
        bound.push_back(v);
        s->left = Make(random, depth + 1, bound);
        bound.pop_back();
    }
    return s;
}

std::string Text(const Sentence& s) {
    switch (s.kind) {
        case 'F':
        case 'G': return std::string(1, s.kind) + "(" + (s.term < 0 ? "a" : s.term == 0 ? "x" : "y") + ")";
        case '~': return "~" + Text(*s.left);
        case 'A':
        case 'E': return std::string(s.kind == 'A' ? "forall " : "exists ") + (s.variable == 0 ? "x" : "y") + " " + Text(*s.left);
        default: return "(" + Text(*s.left) + (s.kind == '&' ? " & " : s.kind == 'V' ? " V " : " -> ") + Text(*s.right) + ")";
    }
}

struct World {
    int size;
    unsigned f, g;  // the things each is true of, as bits
    int a;
};

bool Value(const Sentence& s, const World& w, int env[2]) {
    switch (s.kind) {
        case 'F':
        case 'G': {
            int thing = s.term < 0 ? w.a : env[s.term];
            return ((s.kind == 'F' ? w.f : w.g) >> thing) & 1;
        }
        case '~': return !Value(*s.left, w, env);
        case '&': return Value(*s.left, w, env) && Value(*s.right, w, env);
        case 'V': return Value(*s.left, w, env) || Value(*s.right, w, env);
        case '>': return !Value(*s.left, w, env) || Value(*s.right, w, env);
        default: {
            const int kept = env[s.variable];
            bool all = true, some = false;
            for (int t = 0; t < w.size; ++t) {
                env[s.variable] = t;
                bool v = Value(*s.left, w, env);
                all = all && v;
                some = some || v;
            }
            env[s.variable] = kept;
            return s.kind == 'A' ? all : some;
        }
    }
}

TEST(FirstOrderSymbolizeProperty, EachClassAgreesWithEveryInterpretationOfUpToThreeThings) {
    std::mt19937 random(11);
    int judged = 0;
    for (int k = 0; k < 150; ++k) {
        std::vector<int> bound;
        auto accepted = Make(random, 0, bound);
        auto answer = Make(random, 0, bound);
        const std::string sheet_text = "domain: things\nkey: F(x): x is fast\nkey: G(x): x is green\nkey: a: Ann\n1 symbolize: s = " +
                                       Text(*accepted) + "\n";
        practice::Sheet sheet = practice::ReadSheet(sheet_text);
        ASSERT_EQ(sheet.exercises.size(), 1u) << sheet_text;
        const practice::SymbolizeGrade grade = practice::JudgeSymbolization(*sheet.exercises[0].symbolize, Text(*answer));
        bool weaker = false, stronger = false, together = false;  // answer true and sentence false; the other way; both true
        for (int size = 1; size <= 3; ++size)
            for (unsigned f = 0; f < (1u << size); ++f)
                for (unsigned g = 0; g < (1u << size); ++g)
                    for (int a = 0; a < size; ++a) {
                        World w{size, f, g, a};
                        int env[2] = {0, 0};
                        bool s = Value(*accepted, w, env), t = Value(*answer, w, env);
                        weaker = weaker || (t && !s);
                        stronger = stronger || (s && !t);
                        together = together || (s && t);
                    }
        using practice::SymbolFinding;
        const std::string what = Text(*accepted) + " / " + Text(*answer) + ": " + grade.message;
        switch (grade.finding) {
            case SymbolFinding::Right: EXPECT_FALSE(weaker || stronger) << what; break;
            case SymbolFinding::TooStrong: EXPECT_FALSE(weaker) << what; break;
            case SymbolFinding::TooWeak: EXPECT_FALSE(stronger) << what; break;
            case SymbolFinding::Contrary: EXPECT_FALSE(together) << what; break;
            case SymbolFinding::Overlapping: EXPECT_TRUE(together) << what; break;
            case SymbolFinding::Form: ADD_FAILURE() << what; break;
        }
        // A monadic pair is decided exactly: where three things tell them apart, the program does too.
        if (weaker || stronger) {
            EXPECT_NE(grade.finding, SymbolFinding::Right) << what;
        }
        if (grade.finding != SymbolFinding::Right) {
            EXPECT_FALSE(grade.interpretation.empty()) << what;
        }
        EXPECT_EQ(grade.bound, 0) << what;
        ++judged;
    }
    EXPECT_EQ(judged, 150);
}

}  // namespace
