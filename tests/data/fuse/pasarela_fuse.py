#!/usr/bin/python3
"""A FUSE pass-through to a backing folder, built on libfuse 2 (Debian's
python3-fusepy), for the tests of the file layer on such a file system
(tests/support/PasarelaFuse.h mounts it).

    pasarela_fuse.py [--rechaza-acl] <backing folder> <mount point> [<descriptor> <folder>]

Every call goes to the same path under the backing folder and its error
comes back as its errno. What such a file system is like, and what the
tests rely on:

- libfuse 2 knows no rename flags: a rename that must not replace
  (RENAME_NOREPLACE) fails EINVAL in the kernel.
- No "use_ino": the inode numbers the callers see are libfuse's own, one per
  name, so a hard link's new name has another number than the old one.
- No lock operation: the kernel keeps the locks itself, per FUSE inode, and
  libfuse 2 gives each name its own inode: a lock on a file does not cover
  another hard link to it, and a rename keeps it.
- A creation honours O_EXCL (two programs creating one name: one gets
  EEXIST).
- The daemon's umask is 0: the mode the kernel hands a creation is already
  masked by the caller's umask and is kept as it comes.
- As libfuse 2 does by default, a name removed (or renamed over) while its
  file is open (in any process: also a child forked while it was open) is
  renamed to ".fuse_hidden…" in its folder until the file's last close, so
  that the file still has a path (fstat of a descriptor keeps working).
  Folder listings leave those names out, as a removed name is gone on any
  other file system; a folder that holds one cannot be removed meanwhile.
- The kernel checks permissions from the modes (default_permissions). Run
  as root, the mount is open to every user (allow_other) and what a caller
  makes through it is the caller's.
- The kernel keeps no names or attributes between calls (entry_timeout,
  attr_timeout 0): every caller sees the backing folder as it is, also a
  file's size or mode through another hard link to it.
- It serves many callers at once (libfuse's threads).
- Extended attributes: fusepy's own answers, a read, a setting or a removal
  refused (EOPNOTSUPP), a list empty. The kernel hands a file's access ACL
  ("system.posix_acl_access") to these calls like any other name (a mount
  on the host without FUSE_POSIX_ACL, which libfuse 2 cannot ask for): to a
  caller, this file system keeps no ACLs.

With --rechaza-acl, a file system that reads no ACL and refuses to set one:
reading a file's access ACL finds none (ENODATA); everything else, setting
one too, is answered as above.

With <descriptor> (the read end of a pipe whose write end the test keeps)
and <folder> (the one that holds the backing folder and the mount point):
the end of that pipe (the test closed it, or ended however it ended)
unmounts the file system, and once it is unmounted, by whoever, the process
removes <folder> and ends. A mount never outlives its test.
"""
import ctypes
import ctypes.util
import errno
import os
import shutil
import subprocess
import sys
import threading

from fusepy import FUSE, FuseOSError, Operations, fuse_get_context

# The name of a file's access ACL among its extended attributes.
ACL_ACCESO = 'system.posix_acl_access'


class Pasarela(Operations):
    # Times in nanoseconds (fusepy warns otherwise).
    use_ns = True

    def __init__(self, respaldo, rechazaACL=False):
        self.respaldo = os.path.realpath(respaldo)
        self.rechazaACL = rechazaACL

    def _ruta(self, ruta):
        return os.path.join(self.respaldo, ruta.lstrip('/'))

    def _del_llamante(self, ruta):
        # Run as root, what a caller makes is the caller's (its group the
        # folder's when the folder has the set-group-ID bit).
        if os.geteuid() != 0:
            return
        uid, gid, _ = fuse_get_context()
        if os.stat(os.path.dirname(ruta)).st_mode & 0o2000:
            gid = -1
        os.lchown(ruta, uid, gid)

    # ---- Entries ----

    def getattr(self, ruta, fi=None):
        st = os.fstat(fi.fh) if fi is not None else os.lstat(self._ruta(ruta))
        d = {k: getattr(st, k) for k in ('st_mode', 'st_ino', 'st_nlink', 'st_uid', 'st_gid', 'st_size',
                                         'st_rdev', 'st_blocks', 'st_blksize')}
        d.update(st_atime=st.st_atime_ns, st_mtime=st.st_mtime_ns, st_ctime=st.st_ctime_ns)
        return d

    def access(self, ruta, modo):
        if not os.access(self._ruta(ruta), modo):
            raise FuseOSError(errno.EACCES)

    def readdir(self, ruta, fh):
        return ['.', '..'] + [n for n in os.listdir(self._ruta(ruta)) if not n.startswith('.fuse_hidden')]

    def readlink(self, ruta):
        return os.readlink(self._ruta(ruta))

    def mknod(self, ruta, modo, dispositivo):
        r = self._ruta(ruta)
        os.mknod(r, modo, dispositivo)
        self._del_llamante(r)

    def mkdir(self, ruta, modo):
        r = self._ruta(ruta)
        os.mkdir(r, modo)
        self._del_llamante(r)

    def rmdir(self, ruta):
        os.rmdir(self._ruta(ruta))

    def unlink(self, ruta):
        os.unlink(self._ruta(ruta))

    def symlink(self, nombre, destino):
        # fusepy: the link `nombre` leading to `destino` (ln -s destino nombre).
        r = self._ruta(nombre)
        os.symlink(destino, r)
        self._del_llamante(r)

    def rename(self, viejo, nuevo):
        os.rename(self._ruta(viejo), self._ruta(nuevo))

    def link(self, nuevo, existente):
        # fusepy: the name `nuevo` for the file `existente` (ln existente nuevo).
        os.link(self._ruta(existente), self._ruta(nuevo), follow_symlinks=False)

    def chmod(self, ruta, modo):
        os.chmod(self._ruta(ruta), modo)

    def chown(self, ruta, uid, gid):
        os.lchown(self._ruta(ruta), uid, gid)

    def utimens(self, ruta, tiempos=None):
        if tiempos is None:
            os.utime(self._ruta(ruta), follow_symlinks=False)
        else:
            os.utime(self._ruta(ruta), ns=tuple(int(t) for t in tiempos), follow_symlinks=False)

    def truncate(self, ruta, largo, fi=None):
        if fi is not None:
            os.ftruncate(fi.fh, largo)
        else:
            os.truncate(self._ruta(ruta), largo)

    def statfs(self, ruta):
        v = os.statvfs(self._ruta(ruta))
        return {k: getattr(v, k) for k in ('f_bavail', 'f_bfree', 'f_blocks', 'f_bsize', 'f_favail', 'f_ffree',
                                           'f_files', 'f_flag', 'f_frsize', 'f_namemax')}

    # ---- Open files (fuse_file_info itself: raw_fi) ----

    def open(self, ruta, fi):
        fi.fh = os.open(self._ruta(ruta), fi.flags & ~(os.O_CREAT | os.O_EXCL | os.O_NOCTTY))
        return 0

    def create(self, ruta, modo, fi):
        # The caller's flags, O_EXCL with them: a name that exists by now
        # fails EEXIST; without it, a file there is opened as it is.
        r = self._ruta(ruta)
        banderas = fi.flags & ~(os.O_NOCTTY | os.O_CREAT | os.O_EXCL)
        try:
            fi.fh = os.open(r, banderas | os.O_CREAT | os.O_EXCL, modo)
        except FileExistsError:
            if fi.flags & os.O_EXCL:
                raise
            fi.fh = os.open(r, banderas)
            return 0
        self._del_llamante(r)
        return 0

    def read(self, ruta, tamaño, posicion, fi):
        return os.pread(fi.fh, tamaño, posicion)

    def write(self, ruta, datos, posicion, fi):
        return os.pwrite(fi.fh, datos, posicion)

    def flush(self, ruta, fi):
        # Every close of a descriptor: as the backing file system sees one.
        os.close(os.dup(fi.fh))
        return 0

    def fsync(self, ruta, soloDatos, fi):
        if soloDatos:
            os.fdatasync(fi.fh)
        else:
            os.fsync(fi.fh)
        return 0

    def release(self, ruta, fi):
        os.close(fi.fh)
        return 0

    # ---- Extended attributes (--rechaza-acl; else fusepy's answers) ----

    def getxattr(self, ruta, nombre, posicion=0):
        if self.rechazaACL and nombre == ACL_ACCESO:
            raise FuseOSError(errno.ENODATA)
        return super().getxattr(ruta, nombre, posicion)


def desmonta(montaje):
    """Detaches the mount (the kernel ends it once nothing uses it)."""
    if os.geteuid() == 0:
        libc = ctypes.CDLL(ctypes.util.find_library('c'), use_errno=True)
        if libc.umount2(os.fsencode(montaje), 2) == 0:  # MNT_DETACH
            return
    for programa in ('fusermount3', 'fusermount'):
        try:
            if subprocess.run([programa, '-u', '-z', montaje], stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                return
        except OSError:
            pass


def main():
    argumentos = sys.argv[1:]
    rechazaACL = argumentos[:1] == ['--rechaza-acl']
    if rechazaACL:
        argumentos = argumentos[1:]
    if len(argumentos) not in (2, 4):
        print(__doc__, file=sys.stderr)
        return 2
    respaldo, montaje = argumentos[0], argumentos[1]
    borrar = None
    if len(argumentos) == 4:
        vigilado, borrar = int(argumentos[2]), argumentos[3]

        def vigila():
            # Until the test closes its end, or ends.
            while True:
                try:
                    if not os.read(vigilado, 1):
                        break
                except InterruptedError:
                    continue
                except OSError:
                    break
            desmonta(montaje)

        threading.Thread(target=vigila, daemon=True).start()
    os.umask(0)
    opciones = dict(foreground=True, default_permissions=True, entry_timeout=0, attr_timeout=0,
                    fsname='pasarela_fuse', subtype='pasarela')
    if os.geteuid() == 0:
        opciones['allow_other'] = True
    FUSE(Pasarela(respaldo, rechazaACL), montaje, raw_fi=True, **opciones)
    if borrar and not os.path.ismount(montaje):
        shutil.rmtree(borrar, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
