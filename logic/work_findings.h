#pragma once

#include <map>
#include <string>
#include <vector>

namespace logic {

// What a proof's or a tree's check says line by line, as the windows and the page show it: a
// mark in the margin of each line it judges, the findings listed with their places, one line
// that sums up the whole, and what to say of the line the cursor is on.
struct WorkFindings {
    struct Mark {
        bool ok = true;
        std::string message;  // empty when ok
    };
    struct Listed {
        int line = -1;  // from 0; -1 for the work as a whole
        std::string text;
        bool ok = false;
    };
    std::map<int, Mark> marks;  // by line, from 0
    std::vector<Listed> listed;
    std::string summary;
};

}  // namespace logic
