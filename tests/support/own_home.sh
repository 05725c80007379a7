#!/bin/sh
# Runs a test program with a home, a cache and a config folder of its own, made anew for each
# run, so nothing a test or a program it starts writes reaches the user's folders.
# Usage: own_home.sh FOLDER PROGRAM [ARGUMENTS...]: the folders lie in FOLDER/<test>, the test
# named by a --gtest_filter argument (one GoogleTest case per CTest test), else FOLDER/run.
set -eu
root=$1
shift
name=run
for argument in "$@"; do
    case $argument in
        --gtest_filter=*) name=${argument#--gtest_filter=} ;;
        --gtest_list_tests) name=list ;;
    esac
done
# A Python from pyenv finds itself through HOME unless told where it lives.
if [ -z "${PYENV_ROOT:-}" ] && [ -d "${HOME:-/nonexistent}/.pyenv" ]; then
    PYENV_ROOT=$HOME/.pyenv
    export PYENV_ROOT
fi
home=$root/$name
rm -rf "$home"
mkdir -p "$home/cache" "$home/config"
HOME=$home XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config
export HOME XDG_CACHE_HOME XDG_CONFIG_HOME
exec "$@"
