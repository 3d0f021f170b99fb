// ActorHost: the only way an avatar reaches the program that shows it - the finish message
// of an action, the speech-bubble service and the bubble font. The editor's MainApp is one
// (through WindowActorHost_win.h); PlainActorHost serves a program without a window.
#pragma once

#include <cstdint>

class ActorFont;
class BubbleRenderer;

// The window message sent at the end of every pass of an action: WM_USER + 125,
// wParam = the action's key (16 bits, zero-extended), lParam = 0.
constexpr uint32_t MSG_ACTION_DONE = 1149;

class ActorHost {
public:
    virtual ~ActorHost() = default;

    // Delivers MSG_ACTION_DONE for `key` synchronously: the host's handler runs, and may
    // play, say or set a range on the actor, before this returns.
    virtual void SendActionDone(uint16_t key) = 0;
    // The speech-bubble service whose sprites and texts the host owns; may be null.
    virtual BubbleRenderer* Bubbles() = 0;
    // The font of the bubble text (the current language's face at 12 pixels); may be null.
    virtual ActorFont* BubbleFont() = 0;
};

// A host that only lends the bubble service and font; the finish message goes nowhere.
// The player's avatar scene uses one (its build sends no message at all).
class PlainActorHost : public ActorHost {
public:
    PlainActorHost(BubbleRenderer* bubbles, ActorFont* font) : bubbles(bubbles), font(font) {}
    void SendActionDone(uint16_t) override {}
    BubbleRenderer* Bubbles() override { return bubbles; }
    ActorFont* BubbleFont() override { return font; }

private:
    BubbleRenderer* bubbles;
    ActorFont* font;
};
