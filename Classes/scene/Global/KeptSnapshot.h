// A copy of nodes to walk while the walk may add or remove them, built in a vector its owner keeps.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Ref.h"

// A walk retains the nodes it copies until it ends, as a local vector would, but builds the copy in the
// owner's vector, which keeps its room between walks: a walk in every frame allocates nothing once that
// vector has grown. The vector is empty between walks; a walk begun inside another on the same vector
// builds one of its own.
template <class T>
class KeptSnapshot {
public:
    explicit KeptSnapshot(std::vector<engine::RefPtr<T>>& kept) : m_kept(kept), m_nodes(std::move(kept)) {
        m_nodes.clear();
    }
    // A copy of `nodes` (a node's children, say).
    template <class Range>
    KeptSnapshot(std::vector<engine::RefPtr<T>>& kept, const Range& nodes) : KeptSnapshot(kept) {
        for (auto* node : nodes) m_nodes.emplace_back(node);
    }
    ~KeptSnapshot() {
        m_nodes.clear();
        m_kept = std::move(m_nodes);
    }
    KeptSnapshot(const KeptSnapshot&) = delete;
    KeptSnapshot& operator=(const KeptSnapshot&) = delete;

    void add(T* node) { m_nodes.emplace_back(node); }
    std::size_t size() const { return m_nodes.size(); }
    const engine::RefPtr<T>& operator[](std::size_t i) const { return m_nodes[i]; }
    auto begin() const { return m_nodes.begin(); }
    auto end() const { return m_nodes.end(); }

private:
    std::vector<engine::RefPtr<T>>& m_kept;
    std::vector<engine::RefPtr<T>> m_nodes;
};
