"""check_package_archives.py DEB EPOCH: the package's archives say nothing of
when, where or by whom it was built. Every member of the outer ar archive and
of the control and data archives bears the time EPOCH and belongs to root;
the data archive lists its files in sorted order; the archives and the
compressed documents inside carry no time stamp or file name of their own."""

import io
import struct
import sys
import tarfile

deb_path, epoch = sys.argv[1], int(sys.argv[2])
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def check_gzip_header(data, what):
    if data[:2] != b"\x1f\x8b":
        return False
    flags, mtime = data[3], struct.unpack("<I", data[4:8])[0]
    if mtime != 0:
        fail(f"{what}: gzip header keeps the time {mtime}")
    if flags & 0x08:
        fail(f"{what}: gzip header keeps a file name")
    return True


def ar_members(data):
    if data[:8] != b"!<arch>\n":
        fail("not an ar archive")
        return
    position = 8
    while position + 60 <= len(data):
        header = data[position : position + 60]
        name = header[:16].decode().strip().rstrip("/")
        size = int(header[48:58])
        yield name, int(header[16:28]), header[28:34].strip(), header[34:40].strip(), data[
            position + 60 : position + 60 + size
        ]
        position += 60 + size + (size & 1)


def check_tar(name, body, sorted_names):
    check_gzip_header(body, name)
    with tarfile.open(fileobj=io.BytesIO(body)) as archive:
        members = archive.getmembers()
        for member in members:
            where = f"{name}:{member.name}"
            if member.mtime != epoch:
                fail(f"{where} has the time {member.mtime}, not {epoch}")
            if (member.uid, member.gid, member.uname, member.gname) != (0, 0, "root", "root"):
                fail(f"{where} belongs to {member.uname}:{member.gname} ({member.uid}:{member.gid}), not root")
            if member.isfile() and member.name.endswith(".gz"):
                check_gzip_header(archive.extractfile(member).read(8), where)
        names = [member.name for member in members]
        if sorted_names and names != sorted(names):
            fail(f"{name} does not list its files in sorted order")
        return names


with open(deb_path, "rb") as deb:
    members = list(ar_members(deb.read()))
if [name.split(".")[0] for name, *_ in members] != ["debian-binary", "control", "data"]:
    fail(f"ar members are {[name for name, *_ in members]}")
for name, mtime, uid, gid, body in members:
    if mtime != epoch:
        fail(f"ar member {name} has the time {mtime}, not {epoch}")
    if (uid, gid) != (b"0", b"0"):
        fail(f"ar member {name} belongs to {uid.decode()}:{gid.decode()}, not 0:0")
    if name.startswith("control.tar"):
        names = check_tar(name, body, sorted_names=False)
        if sorted(names) != ["./control", "./md5sums"]:
            fail(f"{name} holds {names}")
    elif name.startswith("data.tar"):
        names = check_tar(name, body, sorted_names=True)
        print(f"{name}: {len(names)} entries")

if failures:
    print(f"{len(failures)} check(s) failed", file=sys.stderr)
    sys.exit(1)
print(f"{deb_path}: every archive member at {epoch}, owned by root, no time stamps in compressed files")
