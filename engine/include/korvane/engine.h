/* The duplicate engine's C interface.
 *
 * Every call runs to completion on the calling thread and makes its callbacks there, one at a time. No
 * callback may be null. `context` is never read; it comes back as the first argument of each callback.
 * Strings are raw bytes up to a NUL, and strings and arrays handed to a callback last only for that callback.
 * A failure is told to `on_issue` before the failure value is returned; a cancellation is never told.
 */
#ifndef KORVANE_ENGINE_H
#define KORVANE_ENGINE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One finished scan. A "file number" is a position in its list of records. */
typedef struct DFScan DFScan;

/* A file to move and the retained copy that proves it. With `keeper` equal to `file` there is no such copy,
 * and the file is only checked to be unchanged since the scan. */
typedef struct DFChoice {
    size_t file;
    size_t keeper;
} DFChoice;

/* One record, in list order. `group` is the file number of the first record of its candidate group. */
typedef void (*DFFileCallback)(void* context, size_t index, size_t group, const char* path, uint64_t size,
                               int64_t modified_seconds);
/* One problem; `message` is UTF-8 for a person to read. */
typedef void (*DFIssueCallback)(void* context, const char* path, const char* message);
/* Asked for each regular file and folder below the roots. True skips it; a skipped folder is not entered. */
typedef bool (*DFFilterCallback)(void* context, const char* path, bool is_directory);
/* False cancels. `total` is 0 while folders are being walked. */
typedef bool (*DFProgressCallback)(void* context, size_t done, size_t total);
/* The ascending file numbers of two or more files with identical contents. */
typedef void (*DFGroupCallback)(void* context, const size_t* indices, size_t count);
/* What the scan recorded of a file, which the proof found again. */
typedef struct DFRecordedFile {
    uint64_t device;
    uint64_t inode;
    uint64_t size;
    int64_t modified_seconds;
    int64_t modified_nanoseconds;
    /* Whether the file has been seen to change since its proof began, which its times may not show, as on a
     * volume that keeps whole seconds: the engine watches it until the callback returns. Called with this
     * record, as often as need be. False where the file could not be watched. */
    bool (*changed_since_proof)(const struct DFRecordedFile* recorded);
    const void* watch; /* The engine's. */
} DFRecordedFile;
/* Moves one file that has just passed its checks, and answers whether it did. Another program may have put a
 * new file at `path` since, or changed the file: what was moved counts only if it is `recorded`, and had not
 * changed by the time that it moved. */
typedef bool (*DFTrashCallback)(void* context, const char* path, const DFRecordedFile* recorded);

/* As df_scan_roots, for one folder. */
DFScan* df_scan(const char* root, bool same_name_only, void* context, DFFileCallback on_file,
                DFIssueCallback on_issue, DFFilterCallback on_filter, DFProgressCallback on_progress);

/* Walks the folders as one scan. With `all_files` each file is a group of its own; otherwise files that share
 * a name (`same_name_only`) or a size are grouped. The caller frees the result, which is null when nothing
 * could be scanned or the scan was cancelled. */
DFScan* df_scan_roots(const char* const* roots, size_t count, bool same_name_only, bool all_files,
                      void* context, DFFileCallback on_file, DFIssueCallback on_issue,
                      DFFilterCallback on_filter, DFProgressCallback on_progress);

/* Proves which files of each group are identical, and delivers the sets ordered by their first file number.
 * A file seen twice, as through a view, is in its set once. False means that it was stopped and delivered
 * nothing. */
bool df_check_contents(const DFScan* scan, void* context, DFGroupCallback on_group, DFIssueCallback on_issue,
                       DFProgressCallback on_progress);

/* Proves each choice afresh and hands the file to `on_trash` right after its proof. Returns how many files
 * `on_trash` moved. The engine itself never changes a file. */
size_t df_trash_selected(const DFScan* scan, const DFChoice* choices, size_t count, void* context,
                         DFTrashCallback on_trash, DFIssueCallback on_issue);

/* Frees a scan, on any thread, once no call on it is running. Null is allowed. */
void df_free(DFScan* scan);

#ifdef __cplusplus
}
#endif

#endif
