// libzip under the limits of zip_archive.h.
#include "zip_archive.h"

#include <unistd.h>

#include "document_readers.h"

// Opens a zip archive read-only, lists its entries and decompresses single parts into memory.
// OpenZip must succeed before the other two functions are called, since they use archive->zip
// unchecked. The archive carries the count of decompressed bytes from one ReadZipPart call to the
// next, which is how the limit on the whole is kept. The destructor discards the handle, which
// closes it without writing anything.
ZipArchive::~ZipArchive() {
    if (zip) zip_discard(zip);
}

bool OpenZip(int fd, ZipArchive *archive, std::string *error) {
    int copy = dup(fd);
    int code = 0;
    // On success libzip owns the duplicate and closes it with the archive; on failure it is still
    // ours to close. The caller's fd stays open either way.
    archive->zip = copy >= 0 ? zip_fdopen(copy, ZIP_RDONLY, &code) : nullptr;
    if (!archive->zip) {
        if (copy >= 0) close(copy);
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *error = std::string("damaged zip archive: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    if (zip_get_num_entries(archive->zip, 0) > ZIP_ENTRY_LIMIT) {
        *error = "zip archive with more than " + std::to_string(ZIP_ENTRY_LIMIT) + " entries: not read";
        return false;
    }
    return true;
}

// An unreadable name is kept as an empty string, so that a position in the list remains the
// entry's index.
std::vector<std::string> ZipEntryNames(const ZipArchive &archive) {
    std::vector<std::string> names;
    zip_int64_t n = zip_get_num_entries(archive.zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *name = zip_get_name(archive.zip, static_cast<zip_uint64_t>(i), 0);
        names.push_back(name ? name : "");
    }
    return names;
}

bool ReadZipPart(ZipArchive *archive, const std::string &name, std::string *bytes, std::string *error, bool *found) {
    bytes->clear();
    zip_int64_t index = zip_name_locate(archive->zip, name.c_str(), 0);
    if (found) *found = index >= 0;
    if (index < 0) {
        if (!found) *error = "no " + name + " in the zip archive";
        // With found given, a missing part returns true, with bytes empty and error untouched.
        return found != nullptr;
    }
    zip_file_t *part = zip_fopen_index(archive->zip, static_cast<zip_uint64_t>(index), 0);
    if (!part) {
        *error = "cannot read " + name + " in the zip archive: " + zip_strerror(archive->zip);
        return false;
    }
    // Read in pieces, so that a part larger than its limit is never held whole.
    char buffer[65536];
    bool ok = true;
    for (;;) {
        zip_int64_t n = zip_fread(part, buffer, sizeof buffer);
        if (n < 0) {
            *error = "damaged zip archive: " + name + ": " + zip_file_strerror(part);
            ok = false;
            break;
        }
        if (n == 0) break;
        // Counted before the check and never reset, so reading the same part twice counts twice,
        // and once the total is passed later reads fail too.
        archive->read += static_cast<size_t>(n);
        // Tested before the append, so bytes never grows past the part limit; a part of exactly
        // that size is accepted. After a failure bytes may hold the beginning of the part.
        if (bytes->size() + static_cast<size_t>(n) > ZIP_PART_LIMIT || archive->read > ZIP_TOTAL_LIMIT) {
            *error = "zip archive decompresses past its limit (" + name + " or the whole beyond " +
                     std::to_string(bytes->size() + static_cast<size_t>(n) > ZIP_PART_LIMIT ? ZIP_PART_LIMIT >> 20
                                                                                            : ZIP_TOTAL_LIMIT >> 20) +
                     " MiB): not read";
            ok = false;
            break;
        }
        bytes->append(buffer, static_cast<size_t>(n));
    }
    zip_fclose(part);
    return ok;
}
