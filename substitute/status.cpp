// The thread's last message.
#include "status.h"

namespace {
thread_local std::string lastMessage;
}  // namespace

int Refuse(int code, const std::string &message) {
    lastMessage = message;
    return code;
}

int Succeed() {
    lastMessage.clear();
    return MAI_SUB_OK;
}

// The returned pointer holds only until this thread next calls Refuse or Succeed, or ends; copy
// the text to keep it.
const char *MaiLastMessage(void) { return lastMessage.c_str(); }
