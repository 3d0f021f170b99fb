// Test fixture: a service client whose replies go to a hidden reply window, with Winsock
// started for the test and stopped after it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editor/net/ServiceClient.h"
#include "tests/editor/net/ReplyWindow.h"

class ClientWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitSockets());
        client = std::make_unique<ServiceClient>();
        window = std::make_unique<ReplyWindow>(client.get());
        client->SetMainWindow(window->Handle());
    }
    void TearDown() override {
        client.reset();
        window.reset();
        StopSockets();
    }

    std::unique_ptr<ServiceClient> client;
    std::unique_ptr<ReplyWindow> window;
};
