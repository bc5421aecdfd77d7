# Run by CPack on the staged package: Debian keeps its games in /usr/games, so
# the package links the programs there as well; either folder on a player's
# PATH finds them, and each still finds its data beside its real location.
foreach(program skyrail skyrail2)
    file(MAKE_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games)
    file(CREATE_LINK ../bin/${program} ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/${program}
         SYMBOLIC)
endforeach()
