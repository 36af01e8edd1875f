// Knots of the folder graph (its strongly connected components, by Tarjan's walk) and the
// shortest loop through each.
#include "tools/includecheck/FolderGraph.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace includecheck {

void FolderGraph::AddEdge(const std::string& from, const std::string& to) {
    _edges[to];  // every folder is a node, even one that includes nothing
    if (from != to) _edges[from].insert(to);
}

std::vector<std::vector<std::string>> FolderGraph::Knots() const {
    struct Mark {
        int index = -1;
        int low = 0;
        bool onStack = false;
    };
    std::map<std::string, Mark> marks;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> knots;
    int next = 0;

    // The graphs are tens of folders deep at most, so recursion is safe here.
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        Mark& mark = marks[folder];
        mark.index = mark.low = next++;
        mark.onStack = true;
        stack.push_back(folder);
        for (const std::string& to : _edges.at(folder)) {
            if (marks[to].index < 0) {
                visit(to);
                marks[folder].low = std::min(marks[folder].low, marks[to].low);
            } else if (marks[to].onStack) {
                marks[folder].low = std::min(marks[folder].low, marks[to].index);
            }
        }
        if (marks[folder].low != marks[folder].index) return;
        std::vector<std::string> knot;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            marks[member].onStack = false;
            knot.push_back(member);
        } while (member != folder);
        if (knot.size() > 1) {
            std::sort(knot.begin(), knot.end());
            knots.push_back(std::move(knot));
        }
    };
    for (const auto& [folder, targets] : _edges)
        if (marks[folder].index < 0) visit(folder);
    std::sort(knots.begin(), knots.end());
    return knots;
}

std::vector<std::string> FolderGraph::ShortestLoopThrough(const std::string& start,
                                                          const std::set<std::string>& knot) const {
    // Breadth first inside the knot, so the loop named is the shortest and so the easiest to read.
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        std::string folder = queue.front();
        queue.pop_front();
        for (const std::string& to : _edges.at(folder)) {
            if (!knot.contains(to)) continue;
            if (to == start) {
                std::vector<std::string> loop{start};
                for (std::string at = folder; at != start; at = cameFrom.at(at)) loop.push_back(at);
                loop.push_back(start);
                std::reverse(loop.begin(), loop.end());
                return loop;
            }
            if (cameFrom.emplace(to, folder).second) queue.push_back(to);
        }
    }
    return {};  // unreachable for a knot of two or more folders: each reaches every other
}

std::vector<std::vector<std::string>> FolderGraph::Loops() const {
    // A knot may hold several loops; naming loops until every folder of the knot stands on one
    // shows each include that has to go, not only the first.
    std::vector<std::vector<std::string>> loops;
    for (const std::vector<std::string>& knot : Knots()) {
        std::set<std::string> members(knot.begin(), knot.end());
        std::set<std::string> named;
        for (const std::string& folder : knot) {
            if (named.contains(folder)) continue;
            loops.push_back(ShortestLoopThrough(folder, members));
            named.insert(loops.back().begin(), loops.back().end());
        }
    }
    return loops;
}

}  // namespace includecheck
