// What the player's link hands the UI thread from Skype's replies: owned copies, taken in
// the order they came. The link thread never touches the outfit store, the avatar scene or
// the string table; this is how the UI thread learns what to do with them.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct PlayerLinkEvent {
    enum Kind {
        MENU_CLICKED,  // the chat menu entry was clicked: users
        STREAMS,       // the connected contacts: streams
        DATAGRAM,      // a contact's datagram: token, text
    };
    Kind kind = MENU_CLICKED;
    std::string users;                 // the chat's user, or users separated by commas
    std::vector<std::string> streams;  // stream tokens (user:n)
    std::string token;                 // the stream the datagram came on
    std::string text;
};

// Bounds of what waits for the UI thread. Datagrams are bounded per contact and in all, so
// one contact's flood neither grows the queue without end nor pushes anybody else out; the
// user's clicks have a bound of their own; a streams report replaces the one still waiting,
// since it lists every stream open now.
constexpr size_t PLAYER_LINK_DATAGRAMS_PER_PEER = 16;
constexpr size_t PLAYER_LINK_DATAGRAMS_MAX = 256;
constexpr size_t PLAYER_LINK_CLICKS_MAX = 16;

// The events in the order they came, within the bounds above. Not locked: its owner is.
class PlayerLinkEventQueue {
public:
    // False when the event was dropped by a bound.
    bool Push(PlayerLinkEvent event);
    // Everything waiting, oldest first; the queue is empty after.
    std::vector<PlayerLinkEvent> Take();

private:
    std::deque<PlayerLinkEvent> events_;
    std::map<std::string, size_t> datagramsOf_;  // by the contact of the stream
    size_t datagrams_ = 0;
    size_t clicks_ = 0;
};
