/*
 * Reads from GIO the attributes that tell one file from another and compares two such sets. of()
 * queries a path and passes the result to fromInfo(), which also serves callers that already hold
 * a GFileInfo, provided it was queried with attributes().
 */
#include "platform/desktop/FileIdentity.h"

#include <QFile>
#include <gio/gio.h>

bool FileIdentity::isRegularFile() const { return type == G_FILE_TYPE_REGULAR; }

bool FileIdentity::isSameFile(const FileIdentity &other) const
{
    // A birth time of -1 means unknown and rules nothing out: -1 against 1700 goes on to the other
    // fields, 1600 against 1700 is a different file.
    if (createdUsec >= 0 && other.createdUsec >= 0 && createdUsec != other.createdUsec)
        return false;
    // For anything but a regular file size and modification time are -1 on both sides, so they
    // compare equal and ids and type decide.
    return file == other.file && filesystem == other.filesystem && type == other.type && size == other.size
        && modifiedUsec == other.modifiedUsec;
}

const char *FileIdentity::attributes()
{
    return G_FILE_ATTRIBUTE_ID_FILE "," G_FILE_ATTRIBUTE_ID_FILESYSTEM "," G_FILE_ATTRIBUTE_STANDARD_TYPE
        "," G_FILE_ATTRIBUTE_STANDARD_NAME "," G_FILE_ATTRIBUTE_STANDARD_SIZE "," G_FILE_ATTRIBUTE_TIME_MODIFIED
        "," G_FILE_ATTRIBUTE_TIME_MODIFIED_USEC "," G_FILE_ATTRIBUTE_TIME_CREATED "," G_FILE_ATTRIBUTE_TIME_CREATED_USEC;
}

std::optional<FileIdentity> FileIdentity::of(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    GFile *file = g_file_new_for_path(QFile::encodeName(path).constData());
    // A symbolic link is described as itself; following it would record its target's identity
    // instead.
    GFileInfo *info =
        g_file_query_info(file, attributes(), G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
    g_object_unref(file);
    if (!info)
        return std::nullopt;
    std::optional<FileIdentity> identity = fromInfo(info);
    g_object_unref(info);
    return identity;
}

std::optional<FileIdentity> FileIdentity::fromInfo(GFileInfo *info)
{
    const char *file = g_file_info_get_attribute_string(info, G_FILE_ATTRIBUTE_ID_FILE);
    const char *filesystem = g_file_info_get_attribute_string(info, G_FILE_ATTRIBUTE_ID_FILESYSTEM);
    // Without both ids nothing could be told apart, so there is no identity at all rather than a
    // partial one.
    if (!file || !*file || !filesystem || !*filesystem)
        return std::nullopt;
    FileIdentity identity;
    identity.file = file;
    identity.filesystem = filesystem;
    identity.type = g_file_info_get_file_type(info);
    // GIO reads the birth time through statx(); file systems that keep none leave it out.
    if (g_file_info_has_attribute(info, G_FILE_ATTRIBUTE_TIME_CREATED))
        identity.createdUsec =
            qint64(g_file_info_get_attribute_uint64(info, G_FILE_ATTRIBUTE_TIME_CREATED)) * 1000000
            + g_file_info_get_attribute_uint32(info, G_FILE_ATTRIBUTE_TIME_CREATED_USEC);
    // A folder's modification time changes whenever an entry is added or removed, so keeping it
    // would make the same folder look like another.
    if (identity.isRegularFile()) {
        identity.size = g_file_info_get_size(info);
        // Seconds and the microsecond remainder become one number: 5 s and 250 µs give 5000250.
        // The cast comes first so that the sum is signed 64-bit.
        identity.modifiedUsec =
            qint64(g_file_info_get_attribute_uint64(info, G_FILE_ATTRIBUTE_TIME_MODIFIED)) * 1000000
            + g_file_info_get_attribute_uint32(info, G_FILE_ATTRIBUTE_TIME_MODIFIED_USEC);
    }
    return identity;
}
