import { formatByteSize } from '../../shared/byteSize';

const gigabyte = 1024 * 1024 * 1024;

// A disk's free space: gigabytes with one decimal from a gigabyte on, as a disk is counted.
export function formatDiskSize(bytes: number): string {
  return bytes < gigabyte ? formatByteSize(bytes) : `${(bytes / gigabyte).toFixed(1)} GB`;
}
