#include "platform/os/read_line.hpp"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <memory>

#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// A stream that the C library reads through a handle opened for writing only: the system refuses
// the read, and its error is the one reported, not the C library's errno.
TEST(OsReadLine, AFailedReadIsTheSystemsError) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir) << dir.error().message();
  const HANDLE handle = CreateFileW((dir->path() / "written").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
  ASSERT_NE(descriptor, -1);
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(_fdopen(descriptor, "r"),
                                                              &std::fclose);
  ASSERT_NE(in, nullptr);

  const auto line = read_line(in.get());

  ASSERT_FALSE(line);
  EXPECT_EQ(line.error(), IoError::from_os(ERROR_ACCESS_DENIED)) << line.error().message();
}

}  // namespace
}  // namespace platform::os
