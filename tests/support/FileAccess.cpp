/*
 * Lets tests see permission errors even with root capabilities. PermissionsBindThisThread removes
 * CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from the calling thread's effective set for its
 * lifetime, then puts back the saved effective words. permissionsBindThisChild drops both
 * capabilities from the bounding set.
 */
#include "FileAccess.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace parvello::test {

namespace {

// Both capability numbers are below 32, so the mask applies to data[0], the word holding
// capabilities 0 to 31.
constexpr unsigned kPassPermissions = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The calling thread's capabilities (pid 0 is the calling thread).
bool capabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

PermissionsBindThisThread::PermissionsBindThisThread() {
  __user_cap_data_struct data[2]{};
  // Nothing is changed when neither capability is effective. lowered_ then stays false, so the
  // destructor restores nothing.
  if (!capabilities(data) || !(data[0].effective & kPassPermissions))
    return;
  saved_[0] = data[0].effective;
  saved_[1] = data[1].effective;
  data[0].effective &= ~kPassPermissions;
  // lowered_ records whether capset succeeded, so restoring happens only after a real change.
  lowered_ = setCapabilities(data);
}

PermissionsBindThisThread::~PermissionsBindThisThread() {
  __user_cap_data_struct data[2]{};
  // Only the effective words are written back; the permitted and inheritable sets are left as
  // capget reports them now.
  if (!lowered_ || !capabilities(data))
    return;
  data[0].effective = saved_[0];
  data[1].effective = saved_[1];
  setCapabilities(data);
}

void permissionsBindThisChild() {
  // Out of the bounding set, the capabilities are gone after exec too.
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

} // namespace parvello::test
