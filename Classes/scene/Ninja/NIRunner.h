// The figures of the Ninja game and their class-wide rank table: which look (colour) each rank 1 to 5 has
// in the current game, rank 3 always keeping look 3.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "scene/Global/GLRoleSprite.h"

class NIRunner : public GLRoleSprite {
public:
    bool init() override;
    virtual int getRank() const { return m_rank; }
    // A rank outside 1 to 5 is reported and ignored; the rank is kept.
    void changeRank(int rank);

    // The look of rank r at index r - 1; empty until the first shuffle.
    static std::vector<int> s_vRanks;

    // Fills the table with 1 to 5 on first use, shuffles it and puts the look 3 back at index 2.
    static void shuffleRanks();
    // A new node (added nowhere) with the looks of ranks 1 and 2, at (-125, 0) and (125, 0).
    static engine::Node* generateListRankNode();

protected:
    int m_rank = 0;
};
