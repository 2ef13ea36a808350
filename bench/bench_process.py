"""Process steps shared by the whole-process benches."""

import subprocess


def stop(process):
    """Ends a started program: a polite terminate, then kill after 10 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
