-- Data this script destroys or may lose: 1
--   copy may fail: [dbo].[OrderLines].[Qty]: converted to smallint: values outside the range of smallint fail
--     batch 36 (line 146): insert into [dbo].[OrderLines] (

-- Guarded script: once a batch fails, the batches after it do nothing (set noexec on)
-- and the end rolls the open transaction back instead of committing it.
set xact_abort on
go

if object_id('tempdb..#DBVeltrixGuard') is not null drop table #DBVeltrixGuard
go

create table #DBVeltrixGuard ([Batch] int not null, [Line] int not null)
go

if (@@trancount = 0) begin transaction
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (4, 16)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (6, 23)
if exists (select * from #DBVeltrixGuard) set noexec on
go

use [shop2]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (8, 30)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (10, 37)
if exists (select * from #DBVeltrixGuard) set noexec on
go


exec sp_unbindrule '[Customers].[Status]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (12, 45)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_unbindrule '[Orders].[State]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (14, 52)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop rule [dbo].[r_status]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (16, 59)
if exists (select * from #DBVeltrixGuard) set noexec on
go


select 
  [OrderID],
  [OrderNo],
  [Qty]
into [_TmpTable_2]
from [dbo].[OrderLines]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (18, 67)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines]
  drop constraint [FK_Lines_Orders]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (20, 79)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [dbo].[OrderLines]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (22, 87)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [bob].[Customers] (
  [Id] [int] not null,
  [Note] [varchar](100) null
)
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (24, 94)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [dbo].[OrderLines] (
  [OrderID] [int] not null,
  [OrderNo] [int] not null,
  [Qty] [smallint] null
) on [ARCHIVE]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (26, 104)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create rule r_status as @s in ('A', 'B')
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (28, 115)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set ansi_nulls OFF
set quoted_identifier OFF
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (30, 122)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create procedure NumProc;1 as select 1
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (32, 130)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create procedure NumProc;2 as select 2
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (34, 137)
if exists (select * from #DBVeltrixGuard) set noexec on
go

-- Values this copy may lose:
--   [Qty] [int] null -> [smallint] null: values outside the range of smallint fail
insert into [dbo].[OrderLines] (
  [OrderID],
  [OrderNo],
  [Qty]
)
select
  [OrderID],
  [OrderNo],
  Convert([smallint], [Qty])
from _TmpTable_2
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (36, 144)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindrule '[r_status]', '[Customers].[Status]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (38, 162)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindrule '[r_status]', '[Orders].[State]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (40, 169)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines]  add
  constraint [FK_Lines_Orders] foreign key
  (
    [OrderNo],
    [OrderID]
  ) references [dbo].[Orders] (
    [OrderNo],
    [OrderID]
  )
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (42, 176)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [_TmpTable_2]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (44, 191)
if exists (select * from #DBVeltrixGuard) set noexec on
go

while (@@trancount > 0) commit
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (46, 198)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set noexec off
go

if exists (select * from #DBVeltrixGuard)
begin
  declare @batch int, @line int
  select @batch = [Batch], @line = [Line] from #DBVeltrixGuard
  while (@@trancount > 0) rollback
  raiserror ('Batch %d (line %d) failed: the batches after it did nothing and the open transaction is rolled back.', 16, 1, @batch, @line)
end
drop table #DBVeltrixGuard
set xact_abort off
go

