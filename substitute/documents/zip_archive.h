/*
 * Zip archives read by libzip for the document readers, bounded against
 * zip bombs: at most ZIP_ENTRY_LIMIT entries, each part read up to
 * ZIP_PART_LIMIT decompressed bytes whatever its header claims, and no
 * more than ZIP_TOTAL_LIMIT of all parts together.
 */
#ifndef MAIHQ7_ZIP_ARCHIVE_H
#define MAIHQ7_ZIP_ARCHIVE_H

#include <string>
#include <vector>

#include <zip.h>

struct ZipArchive {
    zip_t *zip = nullptr;
    size_t read = 0;  // decompressed bytes read so far
    ZipArchive() = default;
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;
    ~ZipArchive();
};

/* Opens the zip on its own duplicate of fd. */
bool OpenZip(int fd, ZipArchive *archive, std::string *error);
/* The names of the entries, in the archive's order. */
std::vector<std::string> ZipEntryNames(const ZipArchive &archive);
/* The part of that name; false with an error when it is missing (when
 * found is given, a missing part is no error but found is false) or
 * cannot be read within the limits. */
bool ReadZipPart(ZipArchive *archive, const std::string &name, std::string *bytes, std::string *error,
                 bool *found = nullptr);

#endif
