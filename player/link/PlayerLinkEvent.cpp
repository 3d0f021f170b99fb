// The queue of the link's events for the UI thread.
#include "player/link/PlayerLinkEvent.h"

#include <algorithm>
#include <iterator>

#include "skypelink/SkypeApplication.h"

bool PlayerLinkEventQueue::Push(PlayerLinkEvent event) {
    switch (event.kind) {
        case PlayerLinkEvent::MENU_CLICKED:
            if (clicks_ >= PLAYER_LINK_CLICKS_MAX) return false;
            ++clicks_;
            break;
        case PlayerLinkEvent::STREAMS: {
            const auto waiting = std::find_if(events_.begin(), events_.end(), [](const PlayerLinkEvent& e) {
                return e.kind == PlayerLinkEvent::STREAMS;
            });
            if (waiting != events_.end()) {
                waiting->streams = std::move(event.streams);
                return true;
            }
            break;
        }
        case PlayerLinkEvent::DATAGRAM: {
            size_t& ofPeer = datagramsOf_[StreamUser(event.token)];
            if (ofPeer >= PLAYER_LINK_DATAGRAMS_PER_PEER || datagrams_ >= PLAYER_LINK_DATAGRAMS_MAX) return false;
            ++ofPeer;
            ++datagrams_;
            break;
        }
    }
    events_.push_back(std::move(event));
    return true;
}

std::vector<PlayerLinkEvent> PlayerLinkEventQueue::Take() {
    std::vector<PlayerLinkEvent> taken(std::make_move_iterator(events_.begin()),
                                       std::make_move_iterator(events_.end()));
    events_.clear();
    datagramsOf_.clear();
    datagrams_ = 0;
    clicks_ = 0;
    return taken;
}
