// The dialog tests' X server: one private Xvfb for each test suite, started
// before its first test and stopped after its last, so the suite's tests
// share it. A fixture derives from XvfbSuite<::testing::Test> (or from
// XvfbSuite<::testing::TestWithParam<T>>) and reads `server`.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/x_helper.h"

template <typename Base>
class XvfbSuite : public Base {
protected:
    static void SetUpTestSuite() {
        server = new XvfbServer;
        server->Start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    static inline XvfbServer* server = nullptr;
};
