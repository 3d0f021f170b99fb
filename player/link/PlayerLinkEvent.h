// What the player's link hands the UI thread from Skype's replies: owned copies, taken in
// the order they came. The link thread never touches the outfit store, the avatar scene or
// the string table; this is how the UI thread learns what to do with them.
#pragma once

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

// At most this many events wait for the UI thread; later ones are dropped until it has
// taken them (a flood of datagrams cannot grow the queue without end).
constexpr size_t PLAYER_LINK_EVENT_MAX = 256;
