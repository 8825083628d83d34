// Links the real HID backend; tst_hid_exports reads what it exports.
#include <hidapi/hidapi.h>

#include <cstdio>

int main()
{
    std::printf("hidapi %s\n", hid_version_str());
    return 0;
}
