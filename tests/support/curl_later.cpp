// The libcurl of this machine, saying it is a later one (8.11): for the mail tests, so that what
// the sender does is seen not to hang on the version it runs on. Everything else is libcurl's.
#include <curl/curl.h>
#include <dlfcn.h>

extern "C" curl_version_info_data* curl_version_info(CURLversion age) {
    using Info = curl_version_info_data* (*)(CURLversion);
    static curl_version_info_data later = [age] {
        void* curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        const auto real = reinterpret_cast<Info>(dlsym(curl, "curl_version_info"));
        curl_version_info_data info = *real(age);
        info.version = "8.11.0";
        info.version_num = 0x080b00;
        return info;
    }();
    return &later;
}
