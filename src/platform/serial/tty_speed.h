#pragma once
// Line speeds beside the table of standard rates (14400 has no place in it), where the
// driver can make them. Kept apart: the kernel's own speed call cannot share a file with the
// standard terminal header.
namespace serial {

// Asks the driver for `baud` bits a second both ways: the rate it really runs, or 0.
int SetLineSpeed(int fd, int baud);
// The rate the line runs at now, or 0 when the driver does not say.
int LineSpeed(int fd);

}  // namespace serial
