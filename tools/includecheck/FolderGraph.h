// Which source folder includes which, and the loops among them: a folder graph must be acyclic
// so that every subsystem can be read, built and tested on top of the ones it uses.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace includecheck {

class FolderGraph {
public:
    // A folder whose files include a file of another folder; a folder including itself is no edge.
    void AddEdge(const std::string& from, const std::string& to);

    // The folders each folder includes, both sorted by name.
    const std::map<std::string, std::set<std::string>>& Edges() const { return _edges; }

    // The loops of each knot of folders that include each other round: the shortest path from the
    // knot's first folder by name back to itself, then the same from the first folder on no loop
    // yet, until every folder of the knot is on one. Each loop starts and ends with the same
    // folder; knots come in the order of their first folder, so the report reads the same always.
    std::vector<std::vector<std::string>> Loops() const;

private:
    std::vector<std::vector<std::string>> Knots() const;
    std::vector<std::string> ShortestLoopThrough(const std::string& start, const std::set<std::string>& knot) const;

    std::map<std::string, std::set<std::string>> _edges;
};

}  // namespace includecheck
