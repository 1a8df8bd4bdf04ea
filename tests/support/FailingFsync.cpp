// Preloaded into a program under test (LD_PRELOAD) to make every sync fail
// as a disk that lost the write does: the program must not report success.
#include <cerrno>

extern "C" {

int fsync(int) {
  errno = EIO;
  return -1;
}

int fdatasync(int) {
  errno = EIO;
  return -1;
}

}  // extern "C"
