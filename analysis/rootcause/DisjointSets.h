#pragma once

#include <cstddef>
#include <numeric>
#include <vector>

namespace telvora::rootcause {

// Union-find over positions 0..n-1 with path compression. Groups are read back by position so
// that members keep input order, never by walking the roots.
class DisjointSets {
public:
    explicit DisjointSets(std::size_t count) : parent_(count) {
        std::iota(parent_.begin(), parent_.end(), std::size_t{0});
    }

    std::size_t find(std::size_t position) {
        std::size_t root = position;
        while (parent_[root] != root)
            root = parent_[root];
        while (parent_[position] != root) {
            const std::size_t next = parent_[position];
            parent_[position] = root;
            position = next;
        }
        return root;
    }

    // Returns the root of the joined set.
    std::size_t unite(std::size_t a, std::size_t b) {
        const std::size_t rootA = find(a);
        const std::size_t rootB = find(b);
        if (rootA != rootB) parent_[rootB] = rootA;
        return rootA;
    }

    // Positions grouped by set, groups in order of their first member, members ascending.
    std::vector<std::vector<std::size_t>> groups() {
        std::vector<std::vector<std::size_t>> out;
        std::vector<std::size_t> groupOfRoot(parent_.size(), parent_.size());
        for (std::size_t i = 0; i < parent_.size(); ++i) {
            const std::size_t root = find(i);
            if (groupOfRoot[root] == parent_.size()) {
                groupOfRoot[root] = out.size();
                out.emplace_back();
            }
            out[groupOfRoot[root]].push_back(i);
        }
        return out;
    }

private:
    std::vector<std::size_t> parent_;
};

} // namespace telvora::rootcause
