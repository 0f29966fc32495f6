#include "platform/os/end_requests.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/os/end_requests_test_support.hpp"
#include "platform/os/signal_actions_posix.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// How often the caller's own handler ran, for each signal.
std::atomic<int> caller_handled[NSIG];

extern "C" void count_for_caller(int signal) {
  ++caller_handled[signal];
}

// The caller handles the requests to end by counting them.
class OsEndRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    struct sigaction counting {};
    counting.sa_handler = count_for_caller;
    for (const int signal : {SIGTERM, SIGHUP}) {
      caller_handled[signal] = 0;
      caller_.replace(signal, counting);
    }
  }

  static bool blocked(int signal) {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signal) == 1;
  }

  ReplacedSignalActions caller_;
};

TEST_F(OsEndRequests, ARequestIsHeldWhileTheGuardLivesAndTheFirstOneIsNamed) {
  struct Case {
    int first;
    int second;
    std::string name;
  };
  const Case cases[] = {{SIGTERM, SIGHUP, "SIGTERM"}, {SIGHUP, SIGTERM, "SIGHUP"}};
  for (const Case& c : cases) {
    {
      EndRequests guard;
      EXPECT_EQ(guard.take(), std::nullopt);
      ::kill(::getpid(), c.first);
      EXPECT_EQ(guard.take(), c.name);
      ::kill(::getpid(), c.second);
      EXPECT_EQ(guard.take(), c.name);
      EXPECT_EQ(caller_handled[c.first] + caller_handled[c.second], 0);
    }
    // Taken: the owner answers it, and the caller's handling sees none of them.
    EXPECT_EQ(caller_handled[c.first] + caller_handled[c.second], 0) << c.name;
    EXPECT_FALSE(blocked(c.first) || blocked(c.second)) << c.name;
  }
}

TEST_F(OsEndRequests, ARequestThatNobodyTookReachesTheCallersHandlingWhenTheGuardEnds) {
  {
    EndRequests outer;
    {
      EndRequests inner;
      ::kill(::getpid(), SIGHUP);
    }
    // The inner guard joined the outer one, whose end settles the request.
    EXPECT_EQ(caller_handled[SIGHUP], 0);
  }
  EXPECT_EQ(caller_handled[SIGHUP], 1);
  EXPECT_EQ(caller_handled[SIGTERM], 0);
}

TEST_F(OsEndRequests, ARequestTakenWithinAJoinedGuardIsTheOwnersToo) {
  {
    EndRequests outer;
    ::kill(::getpid(), SIGTERM);
    {
      EndRequests inner;
      EXPECT_EQ(inner.take(), "SIGTERM");
    }
    EXPECT_EQ(outer.take(), "SIGTERM");
  }
  EXPECT_EQ(caller_handled[SIGTERM], 0);
}

TEST_F(OsEndRequests, ARequestThatReachesAnotherThreadIsHeldToo) {
  EndRequests guard;
  // A thread that does not block the signal, such as a resolver's, gets it before this one.
  std::thread other([] {
    sigset_t requests;
    sigemptyset(&requests);
    sigaddset(&requests, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &requests, nullptr);
    ::raise(SIGTERM);
  });
  other.join();
  EXPECT_EQ(guard.take(), "SIGTERM");
  EXPECT_EQ(caller_handled[SIGTERM], 0);
}

TEST_F(OsEndRequests, ARequestThatTheCallerIgnoresStaysIgnored) {
  const auto previous = std::signal(SIGHUP, SIG_IGN);
  {
    EndRequests guard;
    ::kill(::getpid(), SIGHUP);
    EXPECT_EQ(guard.take(), std::nullopt);
  }
  EXPECT_EQ(std::signal(SIGHUP, previous), SIG_IGN);
}

TEST_F(OsEndRequests, TheNoticeHearsOfTheFirstRequestOnceAndAtOnceWhileTheOwnerWaits) {
  testing::HeardRequests heard;
  {
    EndRequests guard(heard.notice());
    ::kill(::getpid(), SIGHUP);
    // The owner does not look for it: its thread only waits.
    ASSERT_TRUE(heard.heard_soon());
    ::kill(::getpid(), SIGTERM);
    EXPECT_EQ(guard.take(), "SIGHUP");
  }
  EXPECT_EQ(heard.requests(), std::vector<std::string>{"SIGHUP"});
}

TEST_F(OsEndRequests, OnlyTheOuterGuardsNoticeHearsAndOnlyOfARequest) {
  testing::HeardRequests outer_heard;
  testing::HeardRequests inner_heard;
  {
    EndRequests outer(outer_heard.notice());
    {
      EndRequests inner(inner_heard.notice());
      ::kill(::getpid(), SIGTERM);
      ASSERT_TRUE(outer_heard.heard_soon());
    }
    EXPECT_EQ(outer.take(), "SIGTERM");
  }
  {
    // Its end wakes the notice's thread, which must not take that for a request.
    EndRequests quiet(inner_heard.notice());
  }
  EXPECT_EQ(outer_heard.requests(), std::vector<std::string>{"SIGTERM"});
  EXPECT_EQ(inner_heard.requests(), std::vector<std::string>{});
}

TEST(OsEndRequestsDeath, ARequestThatNobodyTookEndsTheProcessByDefault) {
  EXPECT_EXIT(
      {
        std::signal(SIGTERM, SIG_DFL);
        {
          EndRequests guard;
          ::kill(::getpid(), SIGTERM);
        }
        std::_Exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(
      {
        std::signal(SIGTERM, SIG_DFL);
        {
          EndRequests guard;
          ::kill(::getpid(), SIGTERM);
          static_cast<void>(guard.take());
        }
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace platform::os
