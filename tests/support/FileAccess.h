#pragma once

// Root passes file permissions (CAP_DAC_OVERRIDE), so a test of a folder it may
// not write into would not bind root, the user CI runs as. These take that
// power away where a test needs permissions to bind.
namespace parvello::test {

// For its lifetime, file permissions bind the calling thread even as root.
class PermissionsBindThisThread {
public:
  PermissionsBindThisThread();
  ~PermissionsBindThisThread();
  PermissionsBindThisThread(const PermissionsBindThisThread &) = delete;
  PermissionsBindThisThread &operator=(const PermissionsBindThisThread &) = delete;

private:
  bool lowered_ = false;
  unsigned saved_[2] = {0, 0};
};

// In a child process before it starts a program (QProcess's child process
// modifier): file permissions bind that program even as root. Only calls
// async-signal-safe functions.
void permissionsBindThisChild();

} // namespace parvello::test
