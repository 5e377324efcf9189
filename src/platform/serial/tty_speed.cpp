/*
 * Sets and reads a line speed as a plain number through Linux termios2, which also takes rates
 * without a B constant, such as 14400.
 */
#include "platform/serial/tty_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace serial {

int LineSpeed(int fd) {
  termios2 t{};
  if (ioctl(fd, TCGETS2, &t) != 0) return 0;
  // An input rate of 0 means "the same as the output".
  if (t.c_ispeed != 0 && t.c_ispeed != t.c_ospeed) return 0;
  return static_cast<int>(t.c_ospeed);
}

int SetLineSpeed(int fd, int baud) {
  termios2 t{};
  if (baud <= 0 || ioctl(fd, TCGETS2, &t) != 0) return 0;
  t.c_cflag &= ~static_cast<unsigned>(CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  t.c_ispeed = t.c_ospeed = static_cast<speed_t>(baud);
  if (ioctl(fd, TCSETS2, &t) != 0) return 0;
  // Read back because the driver may settle on a nearby rate.
  return LineSpeed(fd);
}

}  // namespace serial
