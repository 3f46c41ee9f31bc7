#pragma once
// A full disk for the files the program writes: while one lives, the temporary that every safe file
// replacement writes into is pointed at /dev/full, so that each write to it fails as on a disk without space.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};
