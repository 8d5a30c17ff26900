// The library entry: it records the module instance on process attach and
// accepts every notification.
#include "base/entry.h"
#include "base/resource_data.h"
#include "platform/portable/portable.h"

#include <gtest/gtest.h>

namespace {

// The later notifications pass a different handle, 0x9000, so a DllMain that stored its argument
// for a reason other than process attach would show up as a changed instance.
TEST(LibraryEntry, AttachRecordsTheInstanceAndTheRestChangeNothing) {
    HINSTANCE self = PortableSelfModule();
    EXPECT_TRUE(DllMain(self, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(hLibraryInstance(), self);
    HINSTANCE other = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x9000));
    for (DWORD reason : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH}) {
        EXPECT_TRUE(DllMain(other, reason, nullptr)) << reason;
        EXPECT_EQ(hLibraryInstance(), self) << reason;
    }
}

TEST(LibraryEntry, ResourcesComeFromTheRecordedInstance) {
    // Attaching here lets this test run alone or in any order.
    DllMain(PortableSelfModule(), DLL_PROCESS_ATTACH, nullptr);
    DWORD size = 0;
    EXPECT_NE(pLoadDataResource(IDR_DEFAULT_SPELLINGS, 10, &size), nullptr);
    EXPECT_GT(size, 0u);
    char text[8];
    // The result counts characters without the closing NUL: "Perm" gives 4 and fills five of the
    // eight bytes.
    EXPECT_EQ(iLoadLibraryString(207, text, sizeof text), 4);
    EXPECT_STREQ(text, "Perm");
}

}  // namespace
