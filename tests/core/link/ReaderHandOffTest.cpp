// The hand-off of received blocks from a port's reader thread to the engine's
// thread: one at a time, the reader waiting, and never a reader left waiting
// on an engine that stops or closes the port.
#include <gtest/gtest.h>

#include <condition_variable>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/link/ReaderHandOff.h"

namespace tarvin {
namespace {

// A port whose "reader" is a thread the test starts; stopping it joins that
// thread, as the serial port does.
class ThreadPort : public Transport {
 public:
  ~ThreadPort() override { Join(); }
  OpenResult OpenPort(const std::string&, std::uint32_t) override { return {OpenStatus::Opened, {}}; }
  void StartReader(TransportSink& sink) override { sink_ = &sink; }
  void StopReader() override { Join(); }
  void ClosePort() override { Join(); }
  void Send(const std::uint8_t*, std::size_t) override {}
  void SetStreaming(bool) override {}

  // The reader thread receives `bytes`.
  void Receive(std::vector<std::uint8_t> bytes) {
    Join();
    returned_ = false;
    reader_ = std::thread([this, bytes] {
      sink_->OnBlock(bytes.data(), bytes.size());
      returned_ = true;
    });
  }
  bool Returned() const { return returned_; }
  TransportSink* Sink() const { return sink_; }
  void Join() {
    if (reader_.joinable() && reader_.get_id() != std::this_thread::get_id()) reader_.join();
  }

 private:
  TransportSink* sink_ = nullptr;
  std::thread reader_;
  std::atomic<bool> returned_{false};
};

// The engine thread's queue of posted work.
struct Queue {
  void Post(std::function<void()> work) {
    std::lock_guard guard(lock);
    items.push_back(std::move(work));
    posted.notify_all();
  }
  std::function<void()> Take() {
    std::unique_lock guard(lock);
    posted.wait(guard, [this] { return !items.empty(); });
    auto work = std::move(items.front());
    items.pop_front();
    return work;
  }
  std::mutex lock;
  std::condition_variable posted;
  std::deque<std::function<void()>> items;
};

struct Blocks : TransportSink {
  void OnBlock(const std::uint8_t* data, std::size_t length) override {
    received.emplace_back(data, data + length);
    threads.push_back(std::this_thread::get_id());
    if (onBlock) onBlock();
  }
  void OnPortError() override {}
  std::vector<std::vector<std::uint8_t>> received;
  std::vector<std::thread::id> threads;
  std::function<void()> onBlock;
};

struct HandOff : ::testing::Test {
  HandOff() { handOff.StartReader(blocks); }
  ThreadPort port;
  Queue queue;
  Blocks blocks;
  ReaderHandOff handOff{port, [this](std::function<void()> work) { queue.Post(std::move(work)); }};
};

TEST_F(HandOff, TheReaderWaitsUntilTheEngineThreadHandledItsBlock) {
  port.Receive({1, 2, 3});
  auto work = queue.Take();
  EXPECT_FALSE(port.Returned());
  EXPECT_TRUE(blocks.received.empty());
  work();
  port.Join();
  EXPECT_TRUE(port.Returned());
  ASSERT_EQ(blocks.received, (std::vector<std::vector<std::uint8_t>>{{1, 2, 3}}));
  EXPECT_EQ(blocks.threads[0], std::this_thread::get_id());

  // A block received on the engine's own thread is handled at once.
  port.Sink()->OnBlock(std::vector<std::uint8_t>{4}.data(), 1);
  EXPECT_EQ(blocks.received.size(), 2u);
  EXPECT_TRUE(queue.items.empty());
}

TEST_F(HandOff, StoppingFromInsideTheHandlerReleasesTheWaitingReader) {
  // The engine stops the reader while handling the reader's own block: the
  // stop joins the reader, which must not be waiting for the handler.
  blocks.onBlock = [this] { handOff.StopReader(); };
  port.Receive({7});
  queue.Take()();
  EXPECT_TRUE(port.Returned());
  EXPECT_FALSE(handOff.Accepting());
  // Later blocks are dropped without being posted.
  port.Receive({8});
  port.Join();
  EXPECT_TRUE(queue.items.empty());
  EXPECT_EQ(blocks.received.size(), 1u);
}

TEST_F(HandOff, ABlockStillQueuedWhenThePortClosesIsDropped) {
  port.Receive({9});
  auto work = queue.Take();
  handOff.ClosePort();  // releases and joins the reader
  EXPECT_TRUE(port.Returned());
  work();
  EXPECT_TRUE(blocks.received.empty());
}

TEST(HandOffGone, AHandOverQueuedWhenTheHandOffGoesIsDropped) {
  ThreadPort port;
  Queue queue;
  Blocks blocks;
  auto handOff = std::make_unique<ReaderHandOff>(port, [&queue](std::function<void()> work) { queue.Post(std::move(work)); });
  handOff->StartReader(blocks);
  port.Receive({10});
  auto late = queue.Take();
  handOff.reset();  // releases and joins the reader
  EXPECT_TRUE(port.Returned());
  late();
  EXPECT_TRUE(blocks.received.empty());
}

}  // namespace
}  // namespace tarvin
