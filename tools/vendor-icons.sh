#!/usr/bin/env bash
# Copies the Breeze icons the program uses from an installed breeze-icon-theme into
# resources/icons/ (the build needs nothing but the copies). Run again only to change the list.
set -euo pipefail
cd "$(dirname "$0")/.."
theme=/usr/share/icons/breeze
[ -d "$theme" ] || { echo "needs breeze-icon-theme (apt-get install breeze-icon-theme)"; exit 1; }
icons=(
  actions/16/document-new actions/16/document-edit actions/16/edit-delete actions/16/edit-copy
  actions/16/view-calendar-day actions/16/view-calendar-timeline actions/16/view-calendar-month
  actions/16/view-calendar-list actions/16/view-calendar actions/16/go-up actions/16/go-down
  actions/16/view-financial-category actions/16/view-financial-category-add
  actions/16/view-financial-category-edit actions/16/view-financial-category-delete
  actions/16/tag actions/16/tag-new actions/16/tag-edit actions/16/tag-delete
  actions/16/mark-location actions/16/taxes-finances actions/16/view-financial-account
  actions/16/view-financial-account-add actions/16/view-financial-account-edit
  actions/16/view-financial-account-delete actions/16/view-financial-list actions/16/view-refresh
  actions/16/format-text-bold actions/16/format-text-italic actions/16/format-text-underline
  actions/16/format-justify-left actions/16/format-justify-center actions/16/format-justify-right
  actions/16/format-font-size-less actions/16/format-font-size-more
  actions/16/document-save actions/16/document-revert
  actions/16/address-book-new
  actions/16/view-filter actions/16/transform-move-horizontal actions/16/transform-move-vertical
  actions/16/transform-rotate actions/16/zoom-in
  actions/16/bookmark-new actions/16/bookmark-remove actions/16/edit-clear-all
  actions/16/journal-new actions/16/knotes_delete actions/16/view-pim-notes
  actions/16/system-run actions/16/view-statistics actions/16/format-list-ordered
  actions/16/format-number-percent
  actions/16/list-add-user actions/16/list-remove-user actions/16/im-user-online
  actions/16/im-user-offline actions/16/user actions/16/help-about actions/16/globe
  actions/16/help-contents actions/16/mail-message-new actions/16/application-exit
  mimetypes/16/application-msword mimetypes/16/application-vnd.ms-excel mimetypes/16/text-html
  mimetypes/16/text-csv mimetypes/16/image-bmp mimetypes/16/image-jpeg mimetypes/16/text-plain
)
for i in "${icons[@]}"; do
  cp --dereference "$theme/$i.svg" "resources/icons/$(basename "$i").svg"
done
cp /usr/share/common-licenses/LGPL-3 resources/icons/COPYING.LGPL-3
cp /usr/share/common-licenses/GPL-3 resources/icons/COPYING.GPL-3
