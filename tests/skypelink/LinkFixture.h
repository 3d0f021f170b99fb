// Test helper: a link on the fake transport, attached to a pretend Skype window, that is fed
// replies as that window would send them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skypelink/SkypeLink.h"
#include "tests/skypelink/FakeTransport.h"
#include "tests/skypelink/ReplyBytes.h"

template <typename Link = SkypeLink>
class LinkFixtureOf : public ::testing::Test {
protected:
    void SetUp() override {
        link = std::make_unique<Link>(std::make_unique<FakeTransport>(skype));
        ASSERT_TRUE(link->Connect());
        skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, 0);
        ASSERT_TRUE(link->IsAttached());
    }
    // Delivers the text from the Skype window; true when the link took it.
    bool Feed(const std::string& text, bool withZero = true) {
        return skype.events->OnCopyDataFrom(FakeTransport::SKYPE_WINDOW, ReplyBytes(text, withZero));
    }

    FakeTransport::State skype;
    std::unique_ptr<Link> link;
};

using LinkFixture = LinkFixtureOf<>;
