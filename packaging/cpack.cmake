# The Debian package: cmake --build build --target package makes
# zumerak_<version>_amd64.deb. Its library dependencies are computed from the
# binaries; the Qt database drivers are plugins, which that cannot see.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zumerak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zumerak developers <zumerak@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hotel front desk console for contactless door cards")
set(CPACK_PACKAGE_DESCRIPTION
  "Front desk and installation software for a hotel whose doors open with\n"
  "contactless cards: check-in and check-out with guest cards, groups and\n"
  "reservations, staff and lock configuration cards, buildings and rooms,\n"
  "reports and door records. Several desks can share one PostgreSQL server.\n"
  "Includes the admin tool, the key service for property systems and a\n"
  "simulated card encoder for training.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-zenhei | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
