// A fresh folder under /tmp for one test, removed with everything in it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Owns one folder for its lifetime: the constructor creates it, the destructor deletes it with its
// contents, and copying is deleted because two owners would both remove the same folder.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp fills in the six X's in place, so the template has to be a writable array.
        char pattern[] = "/tmp/palvane-test-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() {
        // A failed removal is reported through this code; the other overload would throw from a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::string full = file(name);
        std::ofstream out(full, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return full;
    }

private:
    std::string path_;
};
