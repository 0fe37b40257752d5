// The figure of the swing rope game: it hangs by its hands from the current rope's free end, and on a
// tap flies a ballistic arc, catching the next rope's end or ending the game.
#pragma once

#include "engine/ActionCatmullRom.h"
#include "scene/Global/GLRoleSprite.h"

class SRJumper : public GLRoleSprite {
public:
    static constexpr int kPathPointCount = 50;

    ENGINE_CREATE_FUNC(SRJumper)

    bool init() override;
    void update(float dt) override;

    void jump();
    // The flight path: 50 points of the ballistic arc from the figure's position, in the direction the
    // current rope is moving.
    engine::PointArray* getPointArray() const;
    // Caught: the flight stops and the figure hangs on from the next frame.
    void jumpend();
    // Missed: the figure stops and the game ends.
    void jumpover();
    // A dashed preview of the path that goes after half a second.
    void drawPar(const engine::PointArray* points);

    void stayJump() {}
    void stayHang() {}
    void startDrawPar() {}
    void stopDrawPar() {}
    void updateDrawPar(float) {}

    bool isJumping() const { return m_jumping; }

private:
    void hang();
    bool leftPlayArea() const;
    bool reachesNextRope() const;
    void catchNextRope();

    bool m_jumping = false;
    bool m_drawPath = false;
    // The preview while it is being built; the scene owns it, and it removes itself.
    engine::Node* m_pathNode = nullptr;
};
