<?xml version="1.0" encoding="UTF-8"?>
<!-- The own offers of any other character: none. -->
<query date="1765700000" page="0" limit="50" amount="0" order="req_year">
</query>
